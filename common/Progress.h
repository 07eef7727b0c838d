#pragma once

#include <string>

// What a long-running job reports while it works: texts, a progress range and
// position, whether it may be cancelled. The GUI shows it in a progress window;
// batch runs store it or print it. Texts are Windows-1252.
class IProgressSink {
public:
    virtual ~IProgressSink() = default;

    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetStep(const std::string& text) = 0;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void EnableCancel(bool on) = 0;
    virtual void ShowTime(bool on) = 0;
    virtual void ShowWindow(bool on) = 0;
    virtual bool CancelRequested() const = 0;
};

// For work that nobody watches.
class CNullProgress : public IProgressSink {
public:
    void SetTitle(const std::string&) override {}
    void SetDescription(const std::string&) override {}
    void SetStep(const std::string&) override {}
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void EnableCancel(bool) override {}
    void ShowTime(bool) override {}
    void ShowWindow(bool) override {}
    bool CancelRequested() const override { return false; }
};
