// Object model of the class library: exceptions, small value types (TPoint, TRect, TSet),
// TObject with its run-time class information, TPersistent and TComponent (ownership, names,
// free notification, loading state).
#pragma once

#include <windows.h>

#include "Exceptions.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TClassInfo;
template <class T> class TPublisher;

// Declares the run-time class information of a class. Put it first in the class body; the
// class then defines `static void Publish(TPublisher<Self>&)` (its published properties and,
// for forms, its handler methods) and names LB_IMPLEMENT_CLASS(Self) in its source file.
#define LB_CLASS(Self, Base)                                                                       \
public:                                                                                            \
    using inherited = Base;                                                                        \
    static const TClassInfo& StaticClass();                                                        \
    const TClassInfo& ClassInfo() const override {                                                 \
        return StaticClass();                                                                      \
    }                                                                                              \
    static void Publish(TPublisher<Self>& p);

// Identifier names of an enumeration as written in form resources, by ordinal. Declare them
// with LB_ENUM_NAMES at namespace scope right after the enumeration.
template <class E> struct TEnumInfo { static constexpr bool Defined = false; };
#define LB_ENUM_NAMES(E, ...)                                                                      \
    template <> struct TEnumInfo<E> {                                                              \
        static constexpr bool Defined = true;                                                      \
        static constexpr const char* Names[] = {__VA_ARGS__};                                      \
    };

// A form resource that names an unknown class, property or handler, or is malformed.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A set of enumerators of E (ordinals 0 to 63), like the sets of the published properties.
template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            FBits |= Bit(e);
    }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr TSet& Include(E e) { return FBits |= Bit(e), *this; }
    constexpr TSet& Exclude(E e) { return FBits &= ~Bit(e), *this; }
    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    constexpr bool operator==(const TSet&) const = default;
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint64_t Bits() const { return FBits; }
    static constexpr TSet FromBits(uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }

private:
    static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
    uint64_t FBits = 0;
};

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    RECT ToRECT() const { return {Left, Top, Right, Bottom}; }
    static TRect From(const RECT& r) {
        return {int(r.left), int(r.top), int(r.right), int(r.bottom)};
    }
    bool operator==(const TRect&) const = default;
};

inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

class TObject {
public:
    virtual ~TObject() = default;
    // Frees the object after BeforeDestruction, while it is still whole: free components so
    // (not with plain delete) for their destruction events and state to see the object intact.
    void Free() {
        BeforeDestruction();
        delete this;
    }
    virtual void BeforeDestruction() {}
    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassInfo() const { return StaticClass(); }
    const std::string& ClassName() const;
    bool InheritsFrom(const TClassInfo& c) const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Hands an exception that escaped an event or a window procedure to the application's
// exception handling; the forms unit installs the application's handler here.
extern void (*ApplicationHandleException)(TObject* sender, std::exception_ptr e);

// Calls f and passes any exception it throws to ApplicationHandleException: the guard around
// every Win32 callback, so that no C++ exception unwinds through system code.
template <class F> void CallGuarded(TObject* sender, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        try {
            if (ApplicationHandleException)
                ApplicationHandleException(sender, std::current_exception());
        } catch (...) {
            // A failing exception handler has nobody left to tell.
        }
    }
}

class TPersistent : public TObject {
    LB_CLASS(TPersistent, TObject)
};

enum TComponentStateItem { csLoading, csReading, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem>;
LB_ENUM_NAMES(TComponentStateItem, "csLoading", "csReading", "csDestroying", "csDesigning")

// Owns the components created with it as owner and frees them with itself. A component that
// holds a pointer to another asks it for FreeNotification and is told by Notification when
// that one goes away.
class TComponent : public TPersistent {
    LB_CLASS(TComponent, TPersistent)
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return FName; }
    virtual void SetName(const std::string& value);
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t value) { FTag = value; }
    TComponentState ComponentState() const { return FComponentState; }

    // Asks `other` to call this component's Notification when it is destroyed.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // The form reader's protocol: BeginLoading before the properties are set, Loaded after
    // the whole resource has been read and references are resolved.
    void BeginLoading() { FComponentState.Include(csLoading).Include(csReading); }
    virtual void Loaded();
    void BeforeDestruction() override { FComponentState.Include(csDestroying); }

protected:
    enum class TOperation { opInsert, opRemove };
    // Called on this component when `component` is inserted into or removed from its owner,
    // and when a component it asked for free notification is destroyed.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    intptr_t FTag = 0;
    TComponentState FComponentState;
};

// Case-insensitive comparison of identifiers (names of classes, properties and components).
bool SameText(std::string_view a, std::string_view b);
