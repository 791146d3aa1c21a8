/*
 * Looks up properties, handler methods and ancestry by walking a class's Parent chain, with names
 * compared by SameText. The class registry and the palette are function-local statics, created on
 * first use, so registration also works from other static initialisers.
 */
#include "TypInfo.h"

#include <algorithm>

int IdentToOrdinal(std::string_view name, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (SameText(names[i], name)) return int(i);
    return -1;
}

const TPropInfo* TClassInfo::FindProp(std::string_view name) const {
    // A class's own entries are searched before its bases', so a property redeclared in a derived
    // class hides the base one.
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (SameText(p.Name, name)) return &p;
    return nullptr;
}

const std::function<std::any(TObject*)>* TClassInfo::FindMethod(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const auto& [key, make] : c->Methods)
            if (SameText(key, name)) return &make;
    return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &other) return true;
    return false;
}

namespace {

std::vector<const TClassInfo*>& Registry() {
    static std::vector<const TClassInfo*> classes;
    return classes;
}

std::vector<TPaletteEntry>& Palette() {
    static std::vector<TPaletteEntry> entries;
    return entries;
}

} // namespace

void RegisterClass(const TClassInfo& c) {
    const TClassInfo* known = FindClass(c.Name);
    // Registering the same object again does nothing; a different class info under a name already
    // registered throws.
    if (known == &c) return;
    if (known) throw Exception("A class named " + c.Name + " is already registered");
    Registry().push_back(&c);
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
    for (const TClassInfo* c : classes)
        RegisterClass(*c);
}

const TClassInfo* FindClass(std::string_view name) {
    for (const TClassInfo* c : Registry())
        if (SameText(c->Name, name)) return c;
    return nullptr;
}

void RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes) {
    for (const TClassInfo* c : classes) {
        RegisterClass(*c);
        auto& palette = Palette();
        auto same = [c](const TPaletteEntry& e) { return e.Class == c; };
        // A class already on the palette keeps its first page.
        if (std::find_if(palette.begin(), palette.end(), same) == palette.end())
            palette.push_back({page, c});
    }
}

const std::vector<TPaletteEntry>& ComponentPalette() {
    return Palette();
}
