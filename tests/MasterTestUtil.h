#pragma once

#include "persistence/MasterWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// Expected master bytes, built by hand from the byte layout (little-endian).
struct ExpectedBytes {
    std::string bytes;

    ExpectedBytes& u8(uint32_t v)
    {
        bytes += static_cast<char>(v & 0xFF);
        return *this;
    }
    ExpectedBytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    ExpectedBytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    ExpectedBytes& s32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    ExpectedBytes& raw(std::string_view s)
    {
        bytes += s;
        return *this;
    }
    ExpectedBytes& raw(const char* p, size_t n) { return raw(std::string_view(p, n)); }
    ExpectedBytes& raw(const uint8_t* p, size_t n)
    {
        bytes.append(reinterpret_cast<const char*>(p), n);
        return *this;
    }
    ExpectedBytes& text(std::string_view s) { return raw(s).u8(0); }
    ExpectedBytes& tag(const char (&t)[5]) { return raw(std::string_view(t, 4)); }
    ExpectedBytes& f32(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return u32(bits);
    }
};

// Runs a block through the sizing pass and then the writing pass of one writer, checks
// that both passes agree and returns the written bytes.
inline std::string WriteBothPasses(const std::function<void(CMasterWriter&)>& block)
{
    CMasterWriter writer;
    block(writer);
    const size_t counted = writer.Size();
    EXPECT_TRUE(writer.BeginWriting());
    block(writer);
    EXPECT_FALSE(writer.Failed());
    EXPECT_EQ(writer.Size(), counted);
    return std::string(writer.Body());
}
