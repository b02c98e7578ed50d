#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "snake/vcl/FormDescription.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/winsys/Export.h"

namespace vcl {

// Turns an identifier of a form description into its number (a colour or character-set
// constant, an enumeration's value); empty for a name it does not know.
using TIdentToInt = std::function<std::optional<std::int32_t>(std::string_view Name)>;

// A TIdentToInt over a fixed list of names.
SNAKE_EXPORT TIdentToInt
NamedValues(std::initializer_list<std::pair<std::string_view, std::int32_t>> Values);

class TPublishedTable;

// Makes the component of a child `object` block, named Name, and returns what it publishes.
using TChildFactory = std::function<std::unique_ptr<TPublishedTable>(const std::string& Name)>;

// What one object publishes to a form description: its class name, its properties by name,
// each with the kind of value it takes and a setter, the methods that events may name, and the
// classes of child components it can make. A class fills the table for one object; a subclass
// adds to what its base class put in, and a name added again replaces the earlier entry.
//
// Names are case-sensitive. A dotted name ("Font.Height") is just a name here: the setter
// reaches the sub-object.
class SNAKE_EXPORT TPublishedTable {
public:
    explicit TPublishedTable(std::string ClassName) : FClassName(std::move(ClassName)) {}

    // The class that a description for this object must name.
    const std::string& ClassName() const { return FClassName; }
    void SetClassName(std::string Value) { FClassName = std::move(Value); }

    // Receives the component name of the description's object.
    void SetNameSetter(std::function<void(const std::string&)> Setter);

    // An integer; where Constants is given, also an identifier that it knows (clBtnFace).
    void AddInteger(std::string Name, std::function<void(std::int32_t)> Setter,
                    TIdentToInt Constants = {});
    // An identifier that Values knows (bsSizeable), passed on as its number.
    void AddEnumeration(std::string Name, TIdentToInt Values,
                        std::function<void(std::int32_t)> Setter);
    void AddString(std::string Name, std::function<void(const std::string&)> Setter);
    void AddBoolean(std::string Name, std::function<void(bool)> Setter);
    // A set of identifiers that Elements knows, passed on as their numbers in the order written.
    void AddSet(std::string Name, TIdentToInt Elements,
                std::function<void(const std::vector<std::int32_t>&)> Setter);
    // An event: its value names a published method (OnCreate = FormCreate).
    void AddEvent(std::string Name, std::function<void(const TNotifyEvent&)> Setter);

    // A method that events may name, bound to this object.
    void AddMethod(std::string Name, TNotifyEvent Method);
    // A class of child component that this object can make.
    void AddChildClass(std::string ClassName, TChildFactory Create);

    // Checks Property's value against the property of that name and sets it. Throws EReadError
    // naming the property's line, also for an Exception that the setter throws.
    void SetProperty(const TFormProperty& Property) const;
    // Hands the component name, written on Line, to the name setter, if there is one. Throws
    // EReadError naming the line for an Exception that the setter throws.
    void SetComponentName(const std::string& Name, int Line) const;
    // Makes a child of class ClassName; null when this object makes no such child.
    std::unique_ptr<TPublishedTable> CreateChild(const std::string& ClassName,
                                                 const std::string& Name) const;

private:
    // Checks a property's value and hands it to the setter, or throws EReadError.
    using TApply = std::function<void(const TPublishedTable&, const TFormProperty&)>;

    void Add(std::string Name, TApply Apply);

    std::string FClassName;
    std::function<void(const std::string&)> FNameSetter;
    std::map<std::string, TApply, std::less<>> FProperties;
    std::map<std::string, TNotifyEvent, std::less<>> FMethods;
    std::map<std::string, TChildFactory, std::less<>> FChildClasses;
};

}  // namespace vcl
