// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <system_error>
#include <vector>

namespace quill::cli {

std::filesystem::path programFolder()
{
#ifdef _WIN32
    // 32768 wide characters cover the longest extended-length Windows path. A length equal to the
    // buffer size means the path was cut short, so that case falls back.
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length > 0 && length < buffer.size())
        return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
#else
    std::error_code error;
    // Where /proc/self/exe cannot be read, the error leads to the current folder instead.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path();
#endif
    return std::filesystem::current_path();
}

std::filesystem::path defaultSettingsPath()
{
    return programFolder() / "Settings.ini";
}

} // namespace quill::cli
