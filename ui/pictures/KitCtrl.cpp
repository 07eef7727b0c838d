/*
 * Drives the renderer plug-in for one kit view. ShowKit stores the kit, attaches the shared render
 * window to this view, and sets the plug-in's background and kit while holding the view's lock. A
 * precise timer then calls TryRender on every tick, and TryRender skips the frame rather than wait
 * longer than kRenderWaitMs for the lock. Every call into the plug-in is skipped while the manager
 * has not loaded it.
 */
#include "ui/pictures/KitCtrl.h"

#include <QResizeEvent>
#include <QTimerEvent>

#include <chrono>

CKitCtrl::CKitCtrl(QWidget* parent, CRenderManager* manager) : QWidget(parent), m_pManager(manager)
{
    setMinimumSize(120, 150);
    // The timer id is kept so timerEvent can tell this timer apart from others.
    m_iTimer = startTimer(kTimerMs, Qt::PreciseTimer);
}

CKitCtrl::~CKitCtrl()
{
    if (m_iTimer)
        killTimer(m_iTimer);
    // Detaches from the manager given at construction or, without one, from the program-wide
    // manager only if it already exists.
    if (CRenderManager* manager = m_pManager ? m_pManager : CRenderManager::Existing())
        manager->Detach(this);
}

CRenderManager& CKitCtrl::Manager() const { return m_pManager ? *m_pManager : CRenderManager::Instance(); }

bool CKitCtrl::HasRenderWindow() const { return Manager().IsAttached() && Manager().AttachedView() == this; }

void CKitCtrl::ShowKit(const KoraKitDescription& kit, uint32_t value, bool fullKit)
{
    m_Kit = kit;
    m_uValue = value;
    m_uOptions = fullKit ? KORA_KIT_OPTION_FULL : KORA_KIT_OPTION_NO_SOCKS;
    CRenderManager& manager = Manager();
    if (!manager.IsLoaded())
        return;
    KoraPlugin* plugin = manager.Plugin();
    {
        std::lock_guard lock(m_Lock);
        // Attaching and both plug-in calls happen under the lock, so a timer render cannot fall
        // between them.
        manager.Attach(this, this);
        plugin->ops->set_background(plugin, 0xFFC0C0C0u);
        plugin->ops->show_kit(plugin, &m_Kit, m_uValue, m_uOptions);
    }
    show();
}

void CKitCtrl::SetKitDescription(const KoraKitDescription& kit)
{
    m_Kit = kit;
    CRenderManager& manager = Manager();
    if (!manager.IsLoaded())
        return;
    std::lock_guard lock(m_Lock);
    manager.Plugin()->ops->set_kit_description(manager.Plugin(), &m_Kit, &m_State);
}

bool CKitCtrl::TryRender()
{
    CRenderManager& manager = Manager();
    if (!manager.IsLoaded())
        return false;
    // A frame that cannot get the lock in time is counted in m_iSkipped and dropped.
    if (!m_Lock.try_lock_for(std::chrono::milliseconds(kRenderWaitMs))) {
        ++m_iSkipped;
        return false;
    }
    manager.Plugin()->ops->render_frame(manager.Plugin());
    m_Lock.unlock();
    ++m_iFrames;
    return true;
}

void CKitCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_iTimer)
        return QWidget::timerEvent(event);
    // The render window is repainted only while this view holds it.
    if (TryRender() && HasRenderWindow())
        Manager().RenderWnd()->update();
}

void CKitCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Attach is repeated after a resize while this view holds the render window.
    if (HasRenderWindow())
        Manager().Attach(this, this);
}
