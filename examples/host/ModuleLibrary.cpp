#include "ModuleLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace example {

#if defined(_WIN32)

namespace {

std::wstring wide(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
    return text;
}

// LOAD_WITH_ALTERED_SEARCH_PATH wants a full path with backslashes.
std::wstring fullPath(const std::string& utf8)
{
    std::wstring path = wide(utf8);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    return full;
}

} // namespace

bool ModuleLibrary::load(const std::string& path, std::string* error)
{
    // The DLLs the module needs (Qt, the mingw runtime) lie beside it: with
    // this flag Windows looks for them in the module's folder first. A plain
    // LoadLibraryW looks beside the program instead.
    HMODULE module = LoadLibraryExW(fullPath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        // 126: a DLL the module needs was not found; 127: one lacks a function it needs.
        *error = "cannot load " + path + ": error " + std::to_string(GetLastError());
        return false;
    }
    m_handle = module;
    m_getInterface = reinterpret_cast<GetInterfaceFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetInterface")));
    if (!m_getInterface) {
        *error = path + " has no GetInterface: error " + std::to_string(GetLastError());
        return false;
    }
    return true;
}

ModuleLibrary::~ModuleLibrary()
{
    if (m_handle)
        FreeLibrary(static_cast<HMODULE>(m_handle));
}

#else

bool ModuleLibrary::load(const std::string& path, std::string* error)
{
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        *error = "cannot load " + path + ": " + dlerror();
        return false;
    }
    m_getInterface = reinterpret_cast<GetInterfaceFunction>(dlsym(m_handle, "GetInterface"));
    if (!m_getInterface) {
        *error = path + " has no GetInterface";
        return false;
    }
    return true;
}

ModuleLibrary::~ModuleLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

#endif

vel::variable::dialog::QtPage* ModuleLibrary::newPage() const
{
    vel::variable::dialog::QtPage* page = m_getInterface ? m_getInterface(VEL_WIDE("vel.variable.dialog.Page")) : nullptr;
    // GetInterface hands the page over with no reference taken.
    if (page)
        page->addRef();
    return page;
}

} // namespace example
