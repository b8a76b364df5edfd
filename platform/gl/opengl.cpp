/*
 * Finds EGL at run time, opens a context without any surface and fills the table of OpenGL
 * functions. Creation runs in a fixed order: load EGL, open the context, make it current, then
 * look up the functions. A failure at any step returns null, and the destructor gives back
 * whatever context was made by then.
 */
#include "platform/gl/opengl.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

namespace platform {

struct OpenGl::Egl {
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLGETPLATFORMDISPLAYPROC getPlatformDisplay = nullptr;
    PFNEGLGETDISPLAYPROC getDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLGETCURRENTCONTEXTPROC getCurrentContext = nullptr;

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    template <typename Function>
    bool bind(Function& function, const char* name) const {
        // `getProcAddress` must already be set, which is why `load` fetches it first, through
        // `dlsym`.
        function = reinterpret_cast<Function>(getProcAddress(name));
        return function != nullptr;
    }

    bool load() {
        // The drivers behind EGL start threads and register exit handlers, so it must outlive every module that used
        // it.
        void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library) return false;
        getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
        return getProcAddress && bind(getPlatformDisplay, "eglGetPlatformDisplay") &&
               bind(getDisplay, "eglGetDisplay") && bind(initialize, "eglInitialize") && bind(bindApi, "eglBindAPI") &&
               bind(createContext, "eglCreateContext") && bind(destroyContext, "eglDestroyContext") &&
               bind(makeCurrent, "eglMakeCurrent") && bind(getCurrentContext, "eglGetCurrentContext");
    }

    // A display is shared by the whole process and is therefore never terminated.
    bool openContext(EGLDisplay candidate) {
        constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_NONE};
        if (candidate == EGL_NO_DISPLAY || !initialize(candidate, nullptr, nullptr) || !bindApi(EGL_OPENGL_API)) {
            return false;
        }
        display = candidate;
        // No config is named because the context never draws to an EGL surface. If this fails, the
        // context stays empty and another display can be tried on the same object.
        context = createContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
        return context != EGL_NO_CONTEXT;
    }

    bool use(EGLContext wanted) const { return makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, wanted); }
};

OpenGl::OpenGl() : egl_(std::make_unique<Egl>()) {}

OpenGl::~OpenGl() {
    // This also covers a failed `load`, after which the function pointers below may be null.
    if (egl_->context == EGL_NO_CONTEXT) return;
    // EGL puts off destroying a context while it is current, so it is released first. Another
    // context that is current on this thread is left alone.
    if (egl_->getCurrentContext() == egl_->context) egl_->use(EGL_NO_CONTEXT);
    egl_->destroyContext(egl_->display, egl_->context);
}

std::unique_ptr<OpenGl> OpenGl::create() {
    std::unique_ptr<OpenGl> gl(new OpenGl);
    Egl& egl = *gl->egl_;
    if (!egl.load()) return nullptr;
    // The surfaceless platform needs no window system. The default display is tried only when that
    // one gives no context.
    const bool opened =
        egl.openContext(egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) ||
        egl.openContext(egl.getDisplay(EGL_DEFAULT_DISPLAY));
    if (!opened || !egl.use(egl.context)) return nullptr;

    bool complete = true;
// Each entry fills the member of its own name, so `AttachShader` receives `glAttachShader`. The &=
// does not stop at a missing function, but a single one makes the whole creation fail.
#define VANT_GL_BIND(Type, name) complete &= egl.bind(gl->name, "gl" #name);
    VANT_GL_FUNCTIONS(VANT_GL_BIND)
#undef VANT_GL_BIND
    return complete ? std::move(gl) : nullptr;
}

void OpenGl::makeCurrent() {
    // Switching contexts makes EGL flush the previous one, so the call is skipped when nothing
    // would change.
    if (egl_->getCurrentContext() != egl_->context) egl_->use(egl_->context);
}

}  // namespace platform
