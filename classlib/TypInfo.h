// Run-time class information: per class its name, base, factory, table of published
// properties and (for forms) handler methods; the registry of classes by name that the form
// reader uses, and the component palette filled by the components' Register procedures.
//
// A class publishes its properties in its static Publish function:
//
//   void TznPanel::Publish(TPublisher<TznPanel>& p) {
//       p.Prop("Alignment", &TznPanel::SetAlignment);   // kind follows the setter's type
//       p.Field("Speed", &TznPanel::FSpeed);             // a plain field, no setter
//       p.Object("Font", &TznPanel::Font);               // sub-properties Font.Name, ...
//   }
//
// and a form also its component fields and its handlers:
//
//   p.Field("G", &TMainForm::G);                         // set when component G is created
//   p.Method("BOKClick", &TMainForm::BOKClick);          // bound by "OnClick = BOKClick"
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Ordinal of `name` among `names`, or -1.
int IdentToOrdinal(std::string_view name, const char* const* names, size_t count);

// One value as written in a form resource.
struct TPropValue {
    enum TKind { vkInteger, vkFloat, vkString, vkIdent, vkSet } Kind = vkInteger;
    int64_t Int = 0;
    double Float = 0;
    std::string Str;                // vkString, vkIdent
    std::vector<std::string> Items; // vkSet
};

// What a property setter may ask of the reader that calls it.
class TPropertyReader {
public:
    virtual ~TPropertyReader() = default;
    // The form being read; handlers are looked up among its methods.
    virtual TComponent* Root() const = 0;
    // Calls `apply` with the component named `name` once the whole resource is read.
    virtual void AddFixup(const std::string& name, std::function<void(TComponent*)> apply) = 0;
    [[noreturn]] virtual void Error(const std::string& message) const = 0;
};

struct TPropInfo {
    std::string Name;
    // Sets the property of `instance` from a resource value.
    std::function<void(TObject* instance, const TPropValue& v, TPropertyReader& r)> Set;
    // For sub-object properties (Font): the object whose properties follow the dot.
    std::function<TPersistent*(TObject* instance)> SubObject;
    // For component-pointer fields of a form: stores a newly read component (false when the
    // component's class does not fit the field).
    std::function<bool(TObject* instance, TComponent* value)> SetComponent;
    // For the same fields: clears the field when its component is freed.
    std::function<void(TObject* instance)> ClearComponent;
};

class TClassInfo {
public:
    TClassInfo(std::string name, const TClassInfo* parent)
        : Name(std::move(name)), Parent(parent) {}
    TClassInfo(const TClassInfo&) = delete;

    const std::string Name;
    const TClassInfo* const Parent;
    // Creates an instance with the given owner; empty for abstract and non-component classes.
    std::function<TComponent*(TComponent* owner)> Factory;
    std::vector<TPropInfo> Props;
    // Handler methods by name: each makes the handler bound to a given instance, held in an
    // std::any as std::function<void(Args...)>.
    std::map<std::string, std::function<std::any(TObject*)>> Methods;

    const TPropInfo* FindProp(std::string_view name) const;
    const std::function<std::any(TObject*)>* FindMethod(std::string_view name) const;
    bool InheritsFrom(const TClassInfo& other) const;
};

// Registry of creatable classes by name, used by the form reader.
void RegisterClass(const TClassInfo& c);
void RegisterClasses(std::initializer_list<const TClassInfo*> classes);
const TClassInfo* FindClass(std::string_view name);

// The component palette: classes offered to a form designer, by page. Registering for the
// palette also registers the class for the form reader.
struct TPaletteEntry {
    std::string Page;
    const TClassInfo* Class;
};
void RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes);
const std::vector<TPaletteEntry>& ComponentPalette();

namespace typinfo_detail {

template <class T> struct IsSet : std::false_type {};
template <class E> struct IsSet<TSet<E>> : std::true_type { using Enum = E; };
template <class T> struct IsEvent : std::false_type {};
template <class... A> struct IsEvent<std::function<void(A...)>> : std::true_type {};

template <class T>
constexpr bool IsComponentPtr =
    std::is_pointer_v<T>&& std::is_base_of_v<TComponent, std::remove_pointer_t<T>>;

template <class E> E IdentToEnum(const TPropValue& v, const TPropertyReader& r) {
    constexpr auto& names = TEnumInfo<E>::Names;
    int ord = v.Kind == TPropValue::vkIdent ? IdentToOrdinal(v.Str, names, std::size(names)) : -1;
    if (ord < 0) r.Error("invalid value " + v.Str);
    return static_cast<E>(ord);
}

// Converts a resource value to V and hands it to `set`; references and events are resolved
// through the reader.
template <class V> void Apply(const TPropValue& v, TPropertyReader& r, std::function<void(V)> set) {
    auto expect = [&](TPropValue::TKind k) {
        if (v.Kind != k) r.Error("value of wrong kind");
    };
    if constexpr (std::is_same_v<V, bool>) {
        expect(TPropValue::vkIdent);
        if (SameText(v.Str, "True"))
            set(true);
        else if (SameText(v.Str, "False"))
            set(false);
        else
            r.Error("invalid Boolean " + v.Str);
    } else if constexpr (std::is_same_v<V, std::string>) {
        expect(TPropValue::vkString);
        set(v.Str);
    } else if constexpr (std::is_same_v<V, TColor>) {
        if (v.Kind == TPropValue::vkInteger && v.Int >= std::numeric_limits<int32_t>::min() &&
            v.Int <= 0xFFFFFFFFll) {
            set(static_cast<TColor>(static_cast<int32_t>(v.Int)));
        } else if (TColor c; v.Kind == TPropValue::vkIdent && IdentToColor(v.Str, c)) {
            set(c);
        } else {
            r.Error("invalid colour");
        }
    } else if constexpr (std::is_integral_v<V>) {
        expect(TPropValue::vkInteger);
        if (v.Int < std::numeric_limits<V>::min() || v.Int > std::numeric_limits<V>::max())
            r.Error("value out of range");
        set(static_cast<V>(v.Int));
    } else if constexpr (std::is_floating_point_v<V>) {
        if (v.Kind == TPropValue::vkInteger)
            set(static_cast<V>(v.Int));
        else
            expect(TPropValue::vkFloat), set(static_cast<V>(v.Float));
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(TEnumInfo<V>::Defined, "enumeration without LB_ENUM_NAMES");
        set(IdentToEnum<V>(v, r));
    } else if constexpr (IsSet<V>::value) {
        expect(TPropValue::vkSet);
        V s;
        for (const std::string& item : v.Items) {
            TPropValue one;
            one.Kind = TPropValue::vkIdent;
            one.Str = item;
            s.Include(IdentToEnum<typename IsSet<V>::Enum>(one, r));
        }
        set(s);
    } else if constexpr (IsComponentPtr<V>) {
        expect(TPropValue::vkIdent);
        if (SameText(v.Str, "nil")) return set(nullptr);
        r.AddFixup(v.Str, [set, &r, name = v.Str](TComponent* c) {
            auto* typed = dynamic_cast<V>(c);
            if (!typed) r.Error("component " + name + " is of the wrong class");
            set(typed);
        });
    } else if constexpr (IsEvent<V>::value) {
        expect(TPropValue::vkIdent);
        if (SameText(v.Str, "nil")) return set(nullptr);
        const auto* make = r.Root()->ClassInfo().FindMethod(v.Str);
        if (!make) r.Error("unknown handler " + v.Str);
        std::any handler = (*make)(r.Root());
        const V* typed = std::any_cast<V>(&handler);
        if (!typed) r.Error("handler " + v.Str + " does not fit the event");
        set(*typed);
    } else {
        static_assert(sizeof(V) == 0, "property type not supported by the form reader");
    }
}

} // namespace typinfo_detail

// Fills the class information of T in its Publish function.
template <class T> class TPublisher {
public:
    explicit TPublisher(TClassInfo& info) : FInfo(info) {}

    // A property with a setter; its kind follows the setter's parameter type.
    template <class P> void Prop(const char* name, void (T::*setter)(P)) {
        using V = std::remove_cvref_t<P>;
        Add(name, [setter](TObject* o, const TPropValue& v, TPropertyReader& r) {
            T* self = static_cast<T*>(o);
            typinfo_detail::Apply<V>(v, r, [self, setter](V x) { (self->*setter)(x); });
        });
    }

    // A published field without a setter. On a form, a component-pointer field is also set
    // when the reader creates the component of that name.
    template <class V> void Field(const char* name, V T::*field) {
        Add(name, [field](TObject* o, const TPropValue& v, TPropertyReader& r) {
            T* self = static_cast<T*>(o);
            typinfo_detail::Apply<V>(v, r, [self, field](V x) { self->*field = x; });
        });
        if constexpr (typinfo_detail::IsComponentPtr<V>) {
            using C = std::remove_pointer_t<V>;
            RegisterClass(C::StaticClass());
            FInfo.Props.back().SetComponent = [field](TObject* o, TComponent* c) {
                auto* typed = dynamic_cast<V>(c);
                if (typed) static_cast<T*>(o)->*field = typed;
                return typed != nullptr;
            };
            FInfo.Props.back().ClearComponent = [field](TObject* o) {
                static_cast<T*>(o)->*field = nullptr;
            };
        }
    }

    // A persistent sub-object whose own published properties are set as Name.Sub = value.
    template <class O> void Object(const char* name, O* (T::*getter)() const) {
        TPropInfo info;
        info.Name = name;
        info.SubObject = [getter](TObject* o) -> TPersistent* {
            return (static_cast<T*>(o)->*getter)();
        };
        FInfo.Props.push_back(std::move(info));
    }

    // A handler method that resources bind to events by name.
    template <class... A> void Method(const char* name, void (T::*method)(A...)) {
        FInfo.Methods[name] = [method](TObject* o) {
            T* self = static_cast<T*>(o);
            return std::any(std::function<void(A...)>(
                [self, method](A... a) { (self->*method)(std::forward<A>(a)...); }));
        };
    }

private:
    void Add(const char* name, decltype(TPropInfo::Set) set) {
        TPropInfo info;
        info.Name = name;
        info.Set = std::move(set);
        FInfo.Props.push_back(std::move(info));
    }
    TClassInfo& FInfo;
};

template <class T>
std::unique_ptr<TClassInfo> MakeClassInfo(const char* name, const TClassInfo* parent) {
    auto info = std::make_unique<TClassInfo>(name, parent);
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>) {
        info->Factory = [](TComponent* owner) -> TComponent* { return new T(owner); };
    }
    TPublisher<T> p(*info);
    T::Publish(p);
    return info;
}

// Defines Self::StaticClass(); goes with LB_CLASS in the header.
#define LB_IMPLEMENT_CLASS(Self)                                                                   \
    const TClassInfo& Self::StaticClass() {                                                        \
        static const std::unique_ptr<TClassInfo> info =                                            \
            MakeClassInfo<Self>(#Self, &inherited::StaticClass());                                 \
        return *info;                                                                              \
    }
