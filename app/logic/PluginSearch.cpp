/*
 * Decides which folders the demodulator plug-in may be loaded from and whether its file version is
 * taken.
 */
#include "PluginSearch.h"

#include "K727MakerApi.h"

#include <cctype>

namespace {
bool IsSlash(char c) {
    return c == '\\' || c == '/';
}
} // namespace

bool PluginFolderAcceptable(const std::string& folder) {
    if (folder.empty()) return false;
    if (IsSlash(folder[0])) return true;
    // A drive letter needs its slash: "C:" or "C:plugins" is relative to that drive's current
    // folder and is rejected.
    return folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) &&
           folder[1] == ':' && IsSlash(folder[2]);
}

std::string PluginFilePath(const std::string& folder) {
    if (!PluginFolderAcceptable(folder)) return {};
    std::string path = folder;
    // Only a backslash counts as the end, so "C:/x/" still gets one added.
    if (path.back() != '\\') path += '\\';
    return path + kPluginFileName;
}

bool PluginVersionAccepted(uint32_t fileVersionMS) {
    // Comparing the whole word orders by major first, so 2.0 passes even with a minor below 5.
    return fileVersionMS >= kPluginMinimumVersion;
}
