#pragma once

#include "renderer/RendererPlugin.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A view that shows what the plug-in draws; the render window asks it for a fresh
// frame whenever it is painted.
class IRenderView {
public:
    virtual ~IRenderView() = default;
    virtual void RenderForPaint() = 0;
};

// The render window: a 32-bit pixel buffer the plug-in draws into, painted as it
// is. There is one, shared by every view; it sits inside the view it serves.
class CRenderWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 63600;

    explicit CRenderWnd(KoraRenderTarget& target, QWidget* parent = nullptr);
    ~CRenderWnd() override;

    // Gives the buffer the widget's size (a new buffer when it changed).
    void FitBuffer();
    const QImage& Buffer() const { return m_image; }
    void SetOwner(IRenderView* owner) { m_pOwner = owner; }
    IRenderView* Owner() const { return m_pOwner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    KoraRenderTarget& m_target;
    QImage m_image;
    IRenderView* m_pOwner = nullptr;
};

struct TRenderManagerOptions {
    // The installation: "data/zdata_06.big" must exist there, and the plug-in is
    // looked for there first.
    std::string m_strInstallDir;
    bool m_bExternal = false;
    // Where the plug-in is looked for, first readable one wins; empty: the
    // installation, then the editor's own folder (LibraryCandidates).
    std::vector<std::string> m_aLibraryPaths;
    // Shows the "Error Loading DLL" message; unset: a message box.
    std::function<void(const std::string& caption, const std::string& text)> m_onLoadError;
};

// Loads the renderer plug-in and lends its render window to one view at a time.
// Without the plug-in everything still works; views then stay empty.
class CRenderManager {
public:
    // The plug-in's file name on this platform: "Renderer.so", "Renderer.dll", ...
    static const char* LibraryFileName();
    // Where the plug-in is looked for: the installation folder, then exeDir.
    static std::vector<std::string> LibraryCandidates(const std::string& installDir, const std::string& exeDir);

    // The program-wide manager, made on first use with the options set before.
    static CRenderManager& Instance();
    // The program-wide manager when it exists, else null (for views letting go).
    static CRenderManager* Existing();
    static void SetInstanceOptions(const TRenderManagerOptions& options);
    // Ends the program-wide manager (releases the plug-in); the next use makes a new one.
    static void DestroyInstance();

    explicit CRenderManager(const TRenderManagerOptions& options);
    ~CRenderManager();
    CRenderManager(const CRenderManager&) = delete;
    CRenderManager& operator=(const CRenderManager&) = delete;

    bool IsLoaded() const { return m_pPlugin != nullptr; }
    KoraPlugin* Plugin() const { return m_pPlugin; }
    // The library that was opened (empty when none).
    const std::string& LibraryPath() const { return m_strLibraryPath; }
    const std::string& InstallDir() const { return m_Options.m_strInstallDir; }

    // Puts the render window over the view (inside it, filling it) and makes owner
    // the one asked for frames; a view it sat over before loses it.
    void Attach(QWidget* view, IRenderView* owner);
    // Takes the render window away from the view, if it sits there.
    void Detach(QWidget* view);
    bool IsAttached() const { return m_bAttached; }
    QWidget* AttachedView() const { return m_pView; }
    CRenderWnd* RenderWnd() { return m_pRenderWnd; }

private:
    void Load();
    void EnsureWindow();

    TRenderManagerOptions m_Options;
    void* m_hLibrary = nullptr;
    KoraPlugin* m_pPlugin = nullptr;
    std::string m_strLibraryPath;
    KoraRenderTarget m_target{};
    QPointer<CRenderWnd> m_pRenderWnd;
    QPointer<QWidget> m_pView;
    bool m_bAttached = false;
};

// The render window's buffer as the plug-in drew it (for views and tests).
QImage RenderedFrame(CRenderManager& manager);
