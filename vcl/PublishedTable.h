#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "snake/vcl/FormDescription.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/winsys/Export.h"

namespace vcl {

// The identifiers a form description may write for numbers: colour and character-set
// constants, an enumeration's values, a set's elements. Names are case-sensitive.
class SNAKE_EXPORT TIdentMap {
public:
    TIdentMap() = default;  // knows no name
    TIdentMap(std::initializer_list<std::pair<std::string_view, std::int32_t>> Values);

    bool Empty() const { return FValues.empty(); }
    std::optional<std::int32_t> ValueOf(std::string_view Name) const;
    // The first name given for Value; empty when no name has it.
    std::optional<std::string> NameOf(std::int32_t Value) const;
    const std::vector<std::pair<std::string, std::int32_t>>& Values() const { return FValues; }

private:
    std::vector<std::pair<std::string, std::int32_t>> FValues;  // in the order given
};

class TPublishedTable;

// Makes the component of a child `object` block of class ClassName, named Name, and returns
// what it publishes; null for a class it cannot make.
using TChildMaker = std::function<std::unique_ptr<TPublishedTable>(const std::string& ClassName,
                                                                   const std::string& Name)>;

// What one object publishes: its class name, its properties by name, each with the kind of
// value it takes, a getter and a setter (a property without a setter is read-only), the methods
// that events
// may name, the fields that hold the components a description makes, and how to make the
// components of its child objects. A class fills the table for one object; a subclass adds to
// what its base class put in, and a name added again replaces the earlier entry. The table
// calls into the object, so it must not outlive it.
//
// Names are case-sensitive. A dotted name ("Font.Height") is just a name here: the getter and
// setter reach the sub-object.
class SNAKE_EXPORT TPublishedTable {
public:
    explicit TPublishedTable(std::string ClassName) : FClassName(std::move(ClassName)) {}

    // The class that a description for this object must name.
    const std::string& ClassName() const { return FClassName; }
    void SetClassName(std::string Value) { FClassName = std::move(Value); }

    // Receives the component name of the description's object.
    void SetNameSetter(std::function<void(const std::string&)> Setter);

    // An integer; where Constants knows names, a description may also write one (clBtnFace).
    // Reads as an integer.
    void AddInteger(std::string Name, std::function<std::int32_t()> Getter,
                    std::function<void(std::int32_t)> Setter, TIdentMap Constants = {});
    // An identifier that Values knows (bsSizeable), passed on as its number; reads as its name.
    void AddEnumeration(std::string Name, TIdentMap Values, std::function<std::int32_t()> Getter,
                        std::function<void(std::int32_t)> Setter);
    void AddString(std::string Name, std::function<std::string()> Getter,
                   std::function<void(const std::string&)> Setter);
    void AddBoolean(std::string Name, std::function<bool()> Getter,
                    std::function<void(bool)> Setter);
    // A set of identifiers that Elements knows, passed on as their numbers in the order written.
    // Reads as the names of the elements that Contains holds, in the order Elements gives them.
    void AddSet(std::string Name, TIdentMap Elements,
                std::function<bool(std::int32_t Element)> Contains,
                std::function<void(const std::vector<std::int32_t>&)> Setter);
    // An event: its value names a published method (OnCreate = FormCreate). It cannot be read.
    void AddEvent(std::string Name, std::function<void(const TNotifyEvent&)> Setter);

    // A method that events may name, bound to this object.
    void AddMethod(std::string Name, TNotifyEvent Method);

    // A field that holds the component named Name once a description has made it, and is
    // emptied when that component goes. A component of a class other than T does not fit it.
    template <class T>
    void AddField(std::string Name, T*& Field) {
        static_assert(std::is_base_of_v<TObject, T>, "a field holds a framework object");
        AddFieldSetter(std::move(Name), [&Field](TObject* Value) {
            T* Typed = dynamic_cast<T*>(Value);
            if (Value != nullptr && Typed == nullptr) {
                return false;
            }
            Field = Typed;
            return true;
        });
    }

    // Makes the components of child objects.
    void SetChildMaker(TChildMaker Maker);

    // The value of the property Name, as a description writes it. Throws EPropertyError for a
    // name it does not publish and for an event.
    TFormValue GetProperty(std::string_view Name) const;
    // Checks Value as a description's value is checked and hands it to the setter. Throws
    // EPropertyError naming the property and the fault (unknown, read-only, the wrong kind or an
    // unknown name); an Exception that the setter throws passes on as it is.
    void SetProperty(std::string_view Name, const TFormValue& Value) const;
    // The same for a property of a description; throws EReadError naming its line, also for an
    // Exception that the setter throws.
    void SetProperty(const TFormProperty& Property) const;
    // Hands the component name, written on Line, to the name setter, if there is one. Throws
    // EReadError naming the line for an Exception that the setter throws.
    void SetComponentName(const std::string& Name, int Line) const;
    // Makes the component of a child object written on Line; null when this object makes no
    // such child. Throws EReadError naming the line for an Exception that making it throws.
    std::unique_ptr<TPublishedTable> CreateChild(const std::string& ClassName,
                                                 const std::string& Name, int Line) const;

    // Puts Component into the field named Name, if there is one; false when it does not fit.
    bool SetField(const std::string& Name, TObject* Component) const;
    // Empties the field named Name, if there is one.
    void ClearField(const std::string& Name) const;

private:
    // Checks a value and hands it to the setter, or throws EPropertyError; empty for a
    // read-only property.
    using TWrite = std::function<void(const TPublishedTable&, std::string_view, const TFormValue&)>;
    // Empty for an event.
    using TRead = std::function<TFormValue()>;
    struct TProperty {
        TRead Read;
        TWrite Write;
    };
    // Null empties the field; false for an object that does not fit it.
    using TFieldSetter = std::function<bool(TObject*)>;

    void Add(std::string Name, TRead Read, TWrite Write);
    void AddFieldSetter(std::string Name, TFieldSetter Setter);
    const TProperty& Find(std::string_view Name) const;

    std::string FClassName;
    std::function<void(const std::string&)> FNameSetter;
    // By name, each name once.
    std::vector<std::pair<std::string, TProperty>> FProperties;
    std::vector<std::pair<std::string, TNotifyEvent>> FMethods;
    std::vector<std::pair<std::string, TFieldSetter>> FFields;
    TChildMaker FChildMaker;
};

}  // namespace vcl
