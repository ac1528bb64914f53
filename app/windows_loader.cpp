/*
 * Finds the windows' shared module from the executable's own path, loads it with dlopen and calls
 * its entry function, so Qt is loaded only when the windows open. The path comes from
 * /proc/self/exe. Every failure is reported through Trouble with its cause.
 */
#include "app/windows_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/cli/command_line.h"
#include "app/windows_entry.h"

namespace zw {

int RunWindows(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::error_code error;
    // /proc/self/exe names the executable file itself, not a symlink it was started through, so
    // the folder is where the program really lies.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return Trouble("cannot find the program's own folder: " + error.message());
    const fs::path folder = program.parent_path();
    for (const fs::path& module : {folder / WindowsModuleName,
                                   folder.parent_path() / "lib" / "zwilline" / WindowsModuleName}) {
        // A failed check sets error and skips this candidate like a missing file.
        if (!fs::exists(module, error)) continue;
        // Never unloaded: the windows' static objects live until the process ends.
        void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return Trouble(std::string("cannot load the windows: ") + ::dlerror());
        const auto entry = reinterpret_cast<WindowsEntry>(::dlsym(handle, WindowsEntryName));
        if (entry == nullptr)
            return Trouble(std::string("cannot load the windows: ") + ::dlerror());
        // The first candidate that exists decides, so a module beside the executable wins over an
        // installed one.
        return entry(argc, argv);
    }
    return Trouble(std::string("cannot find the windows (") + WindowsModuleName + ") beside " +
                   folder.string() + " or in " +
                   (folder.parent_path() / "lib" / "zwilline").string());
}

}  // namespace zw
