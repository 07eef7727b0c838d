/*
 * Loads the renderer plug-in from a shared library and owns the one render window it draws into.
 * The program-wide manager is made lazily by Instance from options stored earlier with
 * SetInstanceOptions. Construction makes the hidden window first and then loads the library, so
 * the plug-in is attached to a render target whose buffer already exists. CRenderWnd keeps the
 * shared KoraRenderTarget pointing at its QImage pixels and refits it on every resize. Attach
 * moves the window into a view and records the IRenderView asked for a frame at each paint; Detach
 * leaves it with no parent.
 */
#include "ui/pictures/RenderManager.h"

#include "common/FileUtil.h"
#include "common/Text.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::unique_ptr<CRenderManager>& InstanceSlot()
{
    // A function-local static: the manager lives until DestroyInstance resets it or the program
    // ends.
    static std::unique_ptr<CRenderManager> instance;
    return instance;
}

TRenderManagerOptions& InstanceOptions()
{
    static TRenderManagerOptions options;
    return options;
}

bool IsReadable(const std::string& path)
{
    std::error_code ec;
    // Directories and missing files fail here; opening the stream then checks that the file can
    // really be read.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

void ShowLoadError(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}

}  // namespace

CRenderWnd::CRenderWnd(KoraRenderTarget& target, QWidget* parent) : QWidget(parent), m_target(target)
{
    setObjectName(QStringLiteral("RenderWnd%1").arg(kControlId));
    // The plug-in draws every pixel; Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(10, 10);
    FitBuffer();
}

CRenderWnd::~CRenderWnd()
{
    // Leaves the shared target describing no buffer, because m_image and its pixels go away with
    // this widget.
    m_target.pixels = nullptr;
    m_target.width = m_target.height = m_target.stride = 0;
}

void CRenderWnd::FitBuffer()
{
    // A widget of size zero still gets a 1×1 buffer, so the target never has a zero width or
    // height.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (m_image.size() != size) {
        m_image = QImage(size, QImage::Format_ARGB32);
        m_image.fill(0xFFC0C0C0u);
    }
    // The pointer is set again even when the size is unchanged, because the non-const bits() call
    // may detach the image into new memory.
    m_target.pixels = reinterpret_cast<uint32_t*>(m_image.bits());
    m_target.width = m_image.width();
    m_target.height = m_image.height();
    // The stride is counted in 32-bit pixels, not bytes: a 100-pixel-wide ARGB32 line has 400
    // bytes, so the stride is 100.
    m_target.stride = static_cast<int32_t>(m_image.bytesPerLine() / 4);
}

void CRenderWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitBuffer();
}

void CRenderWnd::paintEvent(QPaintEvent*)
{
    // The owner draws first, so the painted image is the current frame; with no owner, the
    // buffer's last contents are shown.
    if (m_pOwner)
        m_pOwner->RenderForPaint();
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

const char* CRenderManager::LibraryFileName()
{
#if defined(_WIN32)
    return "Renderer.dll";
#elif defined(__APPLE__)
    return "Renderer.dylib";
#else
    return "Renderer.so";
#endif
}

std::vector<std::string> CRenderManager::LibraryCandidates(const std::string& installDir, const std::string& exeDir)
{
    std::vector<std::string> out;
    if (!installDir.empty())
        out.push_back(ResolvePathNoCase(installDir + "/" + LibraryFileName()));
    if (!exeDir.empty())
        out.push_back(exeDir + "/" + LibraryFileName());
    return out;
}

CRenderManager& CRenderManager::Instance()
{
    auto& slot = InstanceSlot();
    if (!slot) {
        // A copy, so that filling in the default candidates does not change the stored options.
        TRenderManagerOptions options = InstanceOptions();
        if (options.m_aLibraryPaths.empty())
            options.m_aLibraryPaths = LibraryCandidates(
                options.m_strInstallDir, QCoreApplication::applicationDirPath().toStdString());
        slot = std::make_unique<CRenderManager>(options);
    }
    return *slot;
}

CRenderManager* CRenderManager::Existing() { return InstanceSlot().get(); }

void CRenderManager::SetInstanceOptions(const TRenderManagerOptions& options) { InstanceOptions() = options; }

void CRenderManager::DestroyInstance() { InstanceSlot().reset(); }

CRenderManager::CRenderManager(const TRenderManagerOptions& options) : m_Options(options)
{
    // The window comes first, so m_target already points at a buffer when Load attaches the
    // plug-in.
    EnsureWindow();
    Load();
}

CRenderManager::~CRenderManager()
{
    // The plug-in is released before dlclose, because its release function lives in the library.
    if (m_pPlugin)
        m_pPlugin->ops->release(m_pPlugin);
    m_pPlugin = nullptr;
    if (m_hLibrary)
        dlclose(m_hLibrary);
    // Through the QPointer, this is null when the window was already destroyed, for example along
    // with a parent view, and then delete does nothing.
    delete m_pRenderWnd.data();
}

void CRenderManager::EnsureWindow()
{
    if (m_pRenderWnd)
        return;
    m_pRenderWnd = new CRenderWnd(m_target);
    m_pRenderWnd->hide();
    m_bAttached = false;
    m_pView = nullptr;
}

void CRenderManager::Load()
{
    // Every early return leaves m_pPlugin null: IsLoaded is false and views stay empty.
    if (m_Options.m_bExternal || m_Options.m_strInstallDir.empty())
        return;
    std::error_code ec;
    if (!std::filesystem::exists(ResolvePathNoCase(m_Options.m_strInstallDir + "/data/zdata_06.big"), ec))
        return;
    std::string path;
    for (const std::string& candidate : m_Options.m_aLibraryPaths)
        if (IsReadable(candidate)) {
            path = candidate;
            break;
        }
    if (path.empty())
        return;

    // errno is cleared first, so the reported number comes from this dlopen call.
    errno = 0;
    m_hLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hLibrary) {
        const int error = errno;
        const char* message = dlerror();
        const std::string text = StrFormat("Could not load the DLL \"%s\".\r\nError Number\"%i\"\r\nError Message \"%s\"",
                                           path.c_str(), error, message ? message : "");
        if (m_Options.m_onLoadError)
            m_Options.m_onLoadError("Error Loading DLL", text);
        else
            ShowLoadError("Error Loading DLL", text);
        return;
    }
    m_strLibraryPath = path;
    // When the symbol or the plug-in is missing, the library stays open and LibraryPath is set,
    // but IsLoaded stays false.
    auto getPlugin = reinterpret_cast<KoraGetPluginFn>(dlsym(m_hLibrary, "GetPlugin"));
    if (!getPlugin)
        return;
    KoraPlugin* plugin = nullptr;
    if (!getPlugin(&plugin) || !plugin || !plugin->ops)
        return;
    m_pPlugin = plugin;
    m_pPlugin->ops->attach(m_pPlugin, &m_target);
}

void CRenderManager::Attach(QWidget* view, IRenderView* owner)
{
    if (!view)
        return;
    EnsureWindow();
    CRenderWnd* wnd = m_pRenderWnd;
    // The window is moved only when the view changes; attaching again to the same view just refits
    // it.
    if (wnd->parentWidget() != view) {
        wnd->hide();
        wnd->setParent(view);
    }
    // Inside the view rather than beside it: the view's layout keeps placing it,
    // and the window follows its size (the view's resize calls Attach again).
    wnd->setGeometry(view->rect());
    wnd->FitBuffer();
    wnd->SetOwner(owner);
    wnd->show();
    wnd->raise();
    m_pView = view;
    m_bAttached = true;
}

void CRenderManager::Detach(QWidget* view)
{
    // A null view detaches from any view; a different view is ignored, so a view that lost the
    // window cannot take it from its new view.
    if (!m_bAttached || !m_pRenderWnd || (view && m_pView != view))
        return;
    m_pRenderWnd->hide();
    m_pRenderWnd->SetOwner(nullptr);
    m_pRenderWnd->setParent(nullptr);
    m_pView = nullptr;
    m_bAttached = false;
}

QImage RenderedFrame(CRenderManager& manager)
{
    CRenderWnd* wnd = manager.RenderWnd();
    // A copy, so later drawing into the buffer does not change the frame that was returned.
    return wnd ? wnd->Buffer().copy() : QImage();
}
