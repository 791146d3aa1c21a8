/*
 * Builds a component tree from form text: blocks of "object Name: Class", property assignments,
 * nested objects and "end". TLexer yields tokens one at a time; TTextReader parses them by
 * recursive descent, filling the given root, creating nested components through their registered
 * classes and assigning properties through published setters. References to other components are
 * queued as fixups and resolved after the whole text is read, then Loaded is called on every
 * component in creation order. Failures are raised as EReadError naming the source and a line.
 */
#include "FormReader.h"

#include "Application.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Grids.h"
#include "StdCtrls.h"
#include "Timer.h"
#include "TypInfo.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// One token; Line is the line it starts on, and only the field matching Kind is meaningful.
struct TToken {
    enum Kind { tkEnd, tkIdent, tkInteger, tkFloat, tkString, tkSymbol } Kind = tkEnd;
    std::string Text; // identifier, string value or symbol
    int64_t Int = 0;
    double Float = 0;
    int Line = 1;
};

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// The dot lets a dotted path such as Font.Color read as one identifier, split later by
// ReadProperty.
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Splits form text into tokens; Error reports with the line of the current token.
class TLexer {
public:
    // The text is viewed, not copied, so it must outlive the lexer; the first token is read at
    // once so Current is valid.
    TLexer(std::string_view text, std::string source) : FText(text), FSource(std::move(source)) {
        Next();
    }
    const TToken& Current() const { return FToken; }
    const std::string& Source() const { return FSource; }

    [[noreturn]] void Error(const std::string& message, int line) const {
        throw EReadError(FSource + "(" + std::to_string(line) + "): " + message);
    }
    [[noreturn]] void Error(const std::string& message) const { Error(message, FToken.Line); }

    void Next() {
        SkipBlanks();
        FToken = TToken{};
        FToken.Line = FLine;
        if (FPos >= FText.size()) return;
        char c = FText[FPos];
        if (IsIdentStart(c)) return ReadIdent();
        // A sign starts a number only when a digit or '$' follows it: "-5" is one number, "- 5" a
        // symbol then a number.
        if (IsDigit(c) || c == '$' ||
            ((c == '-' || c == '+') && FPos + 1 < FText.size() &&
             (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$')))
            return ReadNumber();
        if (c == '\'' || c == '#') return ReadString();
        // Any other character is a one-character symbol, so IsSymbol can read Text[0].
        FToken.Kind = TToken::tkSymbol;
        FToken.Text = std::string(1, c);
        ++FPos;
    }

    bool IsSymbol(char c) const { return FToken.Kind == TToken::tkSymbol && FToken.Text[0] == c; }
    bool IsIdent(std::string_view word) const {
        return FToken.Kind == TToken::tkIdent && SameText(FToken.Text, word);
    }
    void ExpectSymbol(char c) {
        if (!IsSymbol(c)) Error(std::string("'") + c + "' expected");
        Next();
    }
    std::string ExpectIdent() {
        if (FToken.Kind != TToken::tkIdent) Error("identifier expected");
        std::string s = FToken.Text;
        Next();
        return s;
    }

private:
    void SkipBlanks() {
        while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos]))) {
            if (FText[FPos] == '\n') ++FLine;
            ++FPos;
        }
    }

    void ReadIdent() {
        size_t start = FPos;
        while (FPos < FText.size() && IsIdentChar(FText[FPos]))
            ++FPos;
        FToken.Kind = TToken::tkIdent;
        FToken.Text = std::string(FText.substr(start, FPos - start));
    }

    void ReadNumber() {
        size_t start = FPos;
        bool negative = FText[FPos] == '-';
        if (FText[FPos] == '-' || FText[FPos] == '+') ++FPos;
        // Hexadecimal: "$FF" gives 255 and "-$10" gives -16; no digits or more than 16 are
        // rejected.
        if (FText[FPos] == '$') {
            size_t digits = ++FPos;
            while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos])))
                ++FPos;
            if (FPos == digits || FPos - digits > 16) Error("invalid number");
            uint64_t v = std::strtoull(std::string(FText.substr(digits, FPos - digits)).c_str(),
                                       nullptr, 16);
            FToken.Kind = TToken::tkInteger;
            FToken.Int = negative ? -int64_t(v) : int64_t(v);
            return;
        }
        bool isFloat = false;
        // Digits, dots, exponent letters and a sign right after an exponent letter are taken; any
        // non-digit makes the text a float: "1.5e-3" is a float, "42" an integer.
        while (FPos < FText.size() && (IsDigit(FText[FPos]) || FText[FPos] == '.' ||
                                       FText[FPos] == 'e' || FText[FPos] == 'E' ||
                                       ((FText[FPos] == '-' || FText[FPos] == '+') &&
                                        (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E')))) {
            isFloat |= !IsDigit(FText[FPos]);
            ++FPos;
        }
        std::string s(FText.substr(start, FPos - start));
        char* end = nullptr;
        errno = 0;
        if (isFloat) {
            FToken.Kind = TToken::tkFloat;
            FToken.Float = std::strtod(s.c_str(), &end);
        } else {
            FToken.Kind = TToken::tkInteger;
            FToken.Int = std::strtoll(s.c_str(), &end, 10);
        }
        // The whole text must convert: "1.2.3" stops at the second dot and "12e" at the e, both
        // errors; out-of-range values set ERANGE.
        if (errno == ERANGE || *end != '\0') Error("invalid number " + s);
    }

    // 'quoted' parts ('' is a quote) and #code characters, written next to each other.
    void ReadString() {
        FToken.Kind = TToken::tkString;
        // Parts are joined while they touch: 'a'#65'b' reads as aAb; a blank or any other
        // character ends the string.
        while (FPos < FText.size()) {
            if (FText[FPos] == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n') Error("unterminated string");
                    if (FText[FPos] == '\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            FToken.Text += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    FToken.Text += FText[FPos++];
                }
            } else if (FText[FPos] == '#') {
                size_t digits = ++FPos;
                while (FPos < FText.size() && IsDigit(FText[FPos]))
                    ++FPos;
                // A '#' without digits gives -1 so it is rejected along with codes above 255.
                int code = FPos > digits
                               ? std::atoi(std::string(FText.substr(digits, FPos - digits)).c_str())
                               : -1;
                if (code < 0 || code > 255) Error("invalid character code");
                FToken.Text += char(code);
            } else {
                break;
            }
        }
    }

    std::string_view FText;
    std::string FSource;
    size_t FPos = 0;
    int FLine = 1;
    TToken FToken;
};

// Reads one form text into FRoot and serves the setters, through TPropertyReader, with the root,
// the fixup queue and error reporting.
class TTextReader : public TPropertyReader {
public:
    TTextReader(TComponent* root, std::string_view text, const std::string& source)
        : FRoot(root), FLexer(text, source) {}

    void Read() {
        ReadObject(nullptr);
        // Only end of text may follow the root object.
        if (FLexer.Current().Kind != TToken::tkEnd) FLexer.Error("end of text expected");
        // Fixups run after the whole tree exists, so a property may name a component declared
        // further down; each reports errors at the line where it was queued.
        for (const TFixup& f : FFixups) {
            FErrorLine = f.Line;
            // A name is matched against the root's own name first, then the root's components.
            TComponent* c = SameText(f.Name, FRoot->Name()) ? FRoot : FRoot->FindComponent(f.Name);
            if (!c) Error("unknown component " + f.Name);
            f.Apply(c);
        }
        // Loaded runs only after every fixup, root first and then children in the order read.
        for (TComponent* c : FLoaded)
            c->Loaded();
    }

    TComponent* Root() const override { return FRoot; }
    void AddFixup(const std::string& name, std::function<void(TComponent*)> apply) override {
        FFixups.push_back({name, std::move(apply), FErrorLine});
    }
    // Reports at FErrorLine, the start of the object or property being read, not the lexer's
    // current token.
    [[noreturn]] void Error(const std::string& message) const override {
        FLexer.Error(message, FErrorLine);
    }

private:
    struct TFixup {
        std::string Name;
        std::function<void(TComponent*)> Apply;
        int Line;
    };

    void ReadObject(TComponent* enclosing) {
        FErrorLine = FLexer.Current().Line;
        if (!FLexer.IsIdent("object")) Error("'object' expected");
        FLexer.Next();
        std::string name = FLexer.ExpectIdent();
        FLexer.ExpectSymbol(':');
        std::string className = FLexer.ExpectIdent();
        TComponent* instance =
            enclosing ? CreateChild(enclosing, name, className) : PrepareRoot(name, className);
        // Properties must come before nested objects: a property after a nested object fails with
        // "'end' expected".
        while (!FLexer.IsIdent("end") && !FLexer.IsIdent("object")) {
            if (FLexer.Current().Kind == TToken::tkEnd) FLexer.Error("'end' expected");
            ReadProperty(instance);
        }
        while (FLexer.IsIdent("object"))
            ReadObject(instance);
        if (!FLexer.IsIdent("end")) FLexer.Error("'end' expected");
        FLexer.Next();
    }

    TComponent* PrepareRoot(const std::string& name, const std::string& className) {
        // The root is not created but filled: the resource's class must match it, ignoring case.
        if (!SameText(className, FRoot->ClassName()))
            Error("the resource describes " + className + ", not " + FRoot->ClassName());
        FRoot->BeginLoading();
        FLoaded.push_back(FRoot);
        // SetName runs in Guard so a rejected name becomes a read error at the object's line.
        Guard([&] { FRoot->SetName(name); });
        return FRoot;
    }

    TComponent* CreateChild(TComponent* enclosing, const std::string& name,
                            const std::string& className) {
        const TClassInfo* cls = FindClass(className);
        if (!cls) Error("unknown class " + className);
        if (!cls->Factory) Error("class " + className + " cannot be created");
        // Every created component gets FRoot as owner whatever its nesting; nesting only decides
        // the visual parent.
        TComponent* c = cls->Factory(FRoot);
        c->BeginLoading();
        FLoaded.push_back(c);
        Guard([&] { c->SetName(name); });
        // Controls need a windowed enclosing object; other components, such as timers, may sit in
        // any object.
        if (auto* control = dynamic_cast<TControl*>(c)) {
            auto* parent = dynamic_cast<TWinControl*>(enclosing);
            if (!parent) Error(name + " cannot be placed on " + enclosing->Name());
            control->SetParent(parent);
        }
        // When the root publishes a property with the component's name, the new instance is stored
        // in it; a false return means the field's type does not fit.
        if (const TPropInfo* field = FRoot->ClassInfo().FindProp(name);
            field && field->SetComponent && !field->SetComponent(FRoot, c))
            Error("field " + name + " does not fit class " + className);
        return c;
    }

    void ReadProperty(TComponent* instance) {
        FErrorLine = FLexer.Current().Line;
        std::string path = FLexer.ExpectIdent();
        FLexer.ExpectSymbol('=');
        // The value is read before the path is resolved, so error lines come from FErrorLine, not
        // the lexer.
        TPropValue value = ReadValue();
        TObject* target = instance;
        size_t start = 0;
        // Each dotted segment but the last must be a sub-object: "Font.Color" gets the Font object
        // and sets Color on it.
        for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
            const TPropInfo* sub = target->ClassInfo().FindProp(path.substr(start, dot - start));
            if (!sub || !sub->SubObject) Error("unknown property " + path);
            target = sub->SubObject(target);
        }
        const TPropInfo* prop = target->ClassInfo().FindProp(path.substr(start));
        if (!prop || !prop->Set) Error("unknown property " + path);
        Guard([&] { prop->Set(target, value, *this); });
    }

    TPropValue ReadValue() {
        TPropValue v;
        const TToken& t = FLexer.Current();
        switch (t.Kind) {
        case TToken::tkInteger:
            v.Kind = TPropValue::vkInteger, v.Int = t.Int;
            break;
        case TToken::tkFloat:
            v.Kind = TPropValue::vkFloat, v.Float = t.Float;
            break;
        case TToken::tkIdent:
            v.Kind = TPropValue::vkIdent, v.Str = t.Text;
            break;
        case TToken::tkString:
            v.Kind = TPropValue::vkString, v.Str = t.Text;
            // Strings may be joined with '+': 'ab' + 'cd' gives abcd; this case returns without
            // the final Next because it has already read past its last part.
            FLexer.Next();
            while (FLexer.IsSymbol('+')) {
                FLexer.Next();
                if (FLexer.Current().Kind != TToken::tkString) FLexer.Error("string expected");
                v.Str += FLexer.Current().Text;
                FLexer.Next();
            }
            return v;
        case TToken::tkSymbol:
            // Only '[' starts a symbol value; Error does not return, so no case falls through.
            if (FLexer.IsSymbol('[')) return ReadSet();
            FLexer.Error("unsupported value " + t.Text);
        case TToken::tkEnd:
            FLexer.Error("value expected");
        }
        FLexer.Next();
        return v;
    }

    TPropValue ReadSet() {
        TPropValue v;
        v.Kind = TPropValue::vkSet;
        FLexer.Next();
        // Items must be separated by commas: "[a, b]" gives two items, "[]" none, and a trailing
        // comma fails with "identifier expected".
        while (!FLexer.IsSymbol(']')) {
            if (!v.Items.empty()) FLexer.ExpectSymbol(',');
            v.Items.push_back(FLexer.ExpectIdent());
        }
        FLexer.Next();
        return v;
    }

    // Turns a failure of a setter into a read error at the current line.
    template <class F> void Guard(F&& f) {
        try {
            f();
        } catch (const EReadError&) {
            // Read errors pass unchanged so they keep their own line; exceptions not derived from
            // std::exception are not caught.
            throw;
        } catch (const std::exception& e) {
            Error(e.what());
        }
    }

    TComponent* FRoot;
    TLexer FLexer;
    int FErrorLine = 1;
    std::vector<TFixup> FFixups;
    std::vector<TComponent*> FLoaded;
};

void RegisterStandardClasses() {
    // The library's own classes that form resources place without a field of the form.
    static const bool done =
        (RegisterClasses({&TLabel::StaticClass(), &TTimer::StaticClass(), &TDrawGrid::StaticClass(),
                          &TStringGrid::StaticClass(), &TApplicationEvents::StaticClass(),
                          &TOpenDialog::StaticClass(), &TSaveDialog::StaticClass()}),
         true);
    (void)done;
}

} // namespace

void ReadComponentText(TComponent* root, std::string_view text, const std::string& sourceName) {
    RegisterStandardClasses();
    TTextReader reader(root, text, sourceName);
    reader.Read();
}

std::string LoadTextResource(const std::string& name) {
    // Searched in the program's own module as RCDATA; resource data is not NUL-ended, so its
    // length comes from SizeofResource.
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    if (!bytes) throw Exception("Resource " + name + " not found");
    return std::string(bytes, SizeofResource(module, info));
}

void ReadComponentResource(TComponent* root, const std::string& resourceName) {
    // The resource name serves as the source in messages, e.g. "FORM1(12): unknown property Foo".
    ReadComponentText(root, LoadTextResource(resourceName), resourceName);
}
