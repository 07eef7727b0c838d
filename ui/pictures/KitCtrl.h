#pragma once

#include "renderer/RendererPlugin.h"
#include "ui/pictures/RenderManager.h"

#include <QWidget>

#include <mutex>

// Shows a kit through the renderer plug-in: the shared render window moves into
// this view when a kit is shown, and a 15 ms timer draws a frame whenever it can
// get the view's lock within 2 ms. Without the plug-in the view stays empty.
class CKitCtrl : public QWidget, public IRenderView {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 15;
    static constexpr int kRenderWaitMs = 2;

    // manager: null for the program-wide one.
    explicit CKitCtrl(QWidget* parent = nullptr, CRenderManager* manager = nullptr);
    ~CKitCtrl() override;

    // value: the number drawn on the kit (0 none); fullKit: with socks (option 0),
    // else option 4.
    void ShowKit(const KoraKitDescription& kit, uint32_t value, bool fullKit);
    // Hands the plug-in the kit without taking the render window.
    void SetKitDescription(const KoraKitDescription& kit);

    const KoraKitDescription& Kit() const { return m_Kit; }
    uint32_t Value() const { return m_uValue; }
    uint32_t Options() const { return m_uOptions; }
    bool HasRenderWindow() const;
    // Frames drawn so far (ticks and paints that got the lock).
    int FramesRendered() const { return m_iFrames; }
    int FramesSkipped() const { return m_iSkipped; }
    // The view's lock, for callers that must hold the plug-in still (and tests).
    std::timed_mutex& Lock() { return m_Lock; }

    void RenderForPaint() override { TryRender(); }
    // One frame if the lock comes within 2 ms; false when skipped.
    bool TryRender();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CRenderManager& Manager() const;

    CRenderManager* m_pManager;
    KoraKitDescription m_Kit{};
    uint32_t m_uValue = 0;
    uint32_t m_uOptions = KORA_KIT_OPTION_NO_SOCKS;
    KoraViewState m_State{};
    std::timed_mutex m_Lock;
    int m_iTimer = 0;
    int m_iFrames = 0;
    int m_iSkipped = 0;
};
