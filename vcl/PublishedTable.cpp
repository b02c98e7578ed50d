/*
 * Keeps, for each property name, a pair of closures that convert between a TFormValue and the
 * typed getter and setter given by the class. The Add methods build those closures, and
 * GetProperty and SetProperty find them by name and run them. An empty closure has a meaning: no
 * Write is a read-only property, no Read is an event. Faults found here start as EPropertyError
 * without a position; the calls that know a line turn them into EReadError. Methods, fields and
 * the child maker are registered separately and looked up only when needed.
 */
#include "snake/vcl/PublishedTable.h"

#include <algorithm>

#include "snake/vcl/Exception.h"
#include "snake/vcl/NameTable.h"
#include "snake/vcl/ReadError.h"

namespace vcl {

namespace {

std::string InQuotes(std::string_view Name) {
    return "'" + std::string(Name) + "'";
}

[[noreturn]] void FailKind(std::string_view Name, const TFormValue& Value,
                           std::string_view Expected) {
    throw EPropertyError("property " + InQuotes(Name) + " takes " + std::string(Expected) +
                         ", not " + std::string(KindName(Value.Kind)));
}

// The text is compared exactly, letter case included. Callers check first that the value is an
// identifier, since its name is what Text is taken to hold.
std::int32_t LookUp(const TIdentMap& Names, std::string_view Name, const TFormValue& Value) {
    if (const std::optional<std::int32_t> Number = Names.ValueOf(Value.Text)) {
        return *Number;
    }
    throw EPropertyError("unknown value " + InQuotes(Value.Text) + " for property " +
                         InQuotes(Name));
}

// Hands the member of a value of one kind to Setter; empty without a setter.
template <class Setter, class Member>
std::function<void(const TPublishedTable&, std::string_view, const TFormValue&)> WriteOfKind(
    Setter Set, TFormValueKind Kind, std::string_view Expected, Member TFormValue::*Field) {
    // An empty result is what marks the property read-only. Wrapping an empty setter in the lambda
    // would give a Write that looks present and fails only when called.
    if (!Set) {
        return nullptr;
    }
    return [Set = std::move(Set), Kind, Expected, Field](
               const TPublishedTable&, std::string_view Property, const TFormValue& Value) {
        // The kind is checked before the member is read, because Field is the member that belongs
        // to this one kind, such as Text for a string.
        if (Value.Kind != Kind) {
            FailKind(Property, Value, Expected);
        }
        Set(Value.*Field);
    };
}

}  // namespace

TIdentMap::TIdentMap(std::initializer_list<std::pair<std::string_view, std::int32_t>> Values) {
    FValues.reserve(Values.size());
    for (const auto& [Name, Value] : Values) {
        FValues.emplace_back(Name, Value);
    }
}

std::optional<std::int32_t> TIdentMap::ValueOf(std::string_view Name) const {
    const auto Found = std::find_if(FValues.begin(), FValues.end(),
                                    [Name](const auto& Entry) { return Entry.first == Name; });
    if (Found == FValues.end()) {
        return std::nullopt;
    }
    return Found->second;
}

// If two names share a number, the one listed first is returned, so the order of the list decides
// how such a value reads back.
std::optional<std::string> TIdentMap::NameOf(std::int32_t Value) const {
    const auto Found = std::find_if(FValues.begin(), FValues.end(),
                                    [Value](const auto& Entry) { return Entry.second == Value; });
    if (Found == FValues.end()) {
        return std::nullopt;
    }
    return Found->first;
}

void TPublishedTable::SetNameSetter(std::function<void(const std::string&)> Setter) {
    FNameSetter = std::move(Setter);
}

void TPublishedTable::Add(std::string Name, TRead Read, TWrite Write) {
    // A repeated name replaces both closures together. A class that adds an inherited property
    // again without a setter thereby makes it read-only.
    PutNamed(FProperties, std::move(Name), TProperty{std::move(Read), std::move(Write)});
}

void TPublishedTable::AddInteger(std::string Name, std::function<std::int32_t()> Getter,
                                 std::function<void(std::int32_t)> Setter, TIdentMap Constants) {
    TWrite Write;
    if (Setter) {
        Write = [Setter = std::move(Setter), Constants = std::move(Constants)](
                    const TPublishedTable&, std::string_view Property, const TFormValue& Value) {
            // An integer goes straight to the setter, whether or not it has a name. An identifier
            // is tried only when constants were given: clRed works for a colour, while a property
            // without constants reports it as the wrong kind.
            if (Value.Kind == fvInteger) {
                Setter(Value.Integer);
            } else if (Value.Kind == fvIdent && !Constants.Empty()) {
                Setter(LookUp(Constants, Property, Value));
            } else {
                FailKind(Property, Value,
                         Constants.Empty() ? "an integer" : "an integer or a constant name");
            }
        };
    }
    Add(
        std::move(Name), [Getter = std::move(Getter)] { return TFormValue::OfInteger(Getter()); },
        std::move(Write));
}

void TPublishedTable::AddEnumeration(std::string Name, TIdentMap Values,
                                     std::function<std::int32_t()> Getter,
                                     std::function<void(std::int32_t)> Setter) {
    // Values is copied here because the writer below moves from it; the copy has to come first.
    // Each closure then owns its list and does not depend on the caller's.
    TRead Read = [Getter = std::move(Getter), Values]() {
        const std::int32_t Number = Getter();
        if (std::optional<std::string> Ident = Values.NameOf(Number)) {
            return TFormValue::OfIdent(std::move(*Ident));
        }
        // A number without a name is still reported, as an integer, rather than failing the read.
        return TFormValue::OfInteger(Number);
    };
    TWrite Write;
    if (Setter) {
        Write = [Setter = std::move(Setter), Values = std::move(Values)](
                    const TPublishedTable&, std::string_view Property, const TFormValue& Value) {
            if (Value.Kind != fvIdent) {
                FailKind(Property, Value, "an identifier");
            }
            Setter(LookUp(Values, Property, Value));
        };
    }
    Add(std::move(Name), std::move(Read), std::move(Write));
}

void TPublishedTable::AddString(std::string Name, std::function<std::string()> Getter,
                                std::function<void(const std::string&)> Setter) {
    Add(
        std::move(Name), [Getter = std::move(Getter)] { return TFormValue::OfString(Getter()); },
        WriteOfKind(std::move(Setter), fvString, "a string", &TFormValue::Text));
}

void TPublishedTable::AddBoolean(std::string Name, std::function<bool()> Getter,
                                 std::function<void(bool)> Setter) {
    Add(
        std::move(Name), [Getter = std::move(Getter)] { return TFormValue::OfBoolean(Getter()); },
        WriteOfKind(std::move(Setter), fvBoolean, "True or False", &TFormValue::Boolean));
}

void TPublishedTable::AddSet(std::string Name, TIdentMap Elements,
                             std::function<bool(std::int32_t Element)> Contains,
                             std::function<void(const std::vector<std::int32_t>&)> Setter) {
    TRead Read = [Contains = std::move(Contains), Elements] {
        std::vector<std::string> Names;
        // Goes through the known elements in their listed order, so the names come out in that
        // order. A flag that has no name in the list is left out.
        for (const auto& [Ident, Element] : Elements.Values()) {
            if (Contains(Element)) {
                Names.push_back(Ident);
            }
        }
        return TFormValue::OfSet(std::move(Names));
    };
    TWrite Write;
    if (Setter) {
        Write = [Setter = std::move(Setter), Elements = std::move(Elements)](
                    const TPublishedTable&, std::string_view Property, const TFormValue& Value) {
            if (Value.Kind != fvSet) {
                FailKind(Property, Value, "a set");
            }
            // All names are resolved before the setter runs, so an unknown element leaves the
            // property untouched. An empty set still calls the setter, with no numbers, and a name
            // given twice is passed on twice.
            std::vector<std::int32_t> Numbers;
            Numbers.reserve(Value.Items.size());
            for (const std::string& Item : Value.Items) {
                const std::optional<std::int32_t> Number = Elements.ValueOf(Item);
                if (!Number) {
                    throw EPropertyError("unknown element " + InQuotes(Item) +
                                         " in the set for property " + InQuotes(Property));
                }
                Numbers.push_back(*Number);
            }
            Setter(Numbers);
        };
    }
    Add(std::move(Name), std::move(Read), std::move(Write));
}

void TPublishedTable::AddEvent(std::string Name, std::function<void(const TNotifyEvent&)> Setter) {
    // The missing reader is what GetProperty recognises as an event.
    Add(std::move(Name), nullptr,
        [Setter = std::move(Setter)](const TPublishedTable& Table, std::string_view Property,
                                     const TFormValue& Value) {
            if (Value.Kind != fvIdent) {
                FailKind(Property, Value, "a method name");
            }
            // The method is sought in the table passed at the time of the write, so the order in
            // which events and methods are added does not matter.
            const TNotifyEvent* Found = FindNamed(Table.FMethods, Value.Text);
            if (Found == nullptr) {
                throw EPropertyError("no published method " + InQuotes(Value.Text) + " in class " +
                                     InQuotes(Table.ClassName()) + " for event " +
                                     InQuotes(Property));
            }
            Setter(*Found);
        });
}

void TPublishedTable::AddMethod(std::string Name, TNotifyEvent Method) {
    PutNamed(FMethods, std::move(Name), Method);
}

void TPublishedTable::AddFieldSetter(std::string Name, TFieldSetter Setter) {
    PutNamed(FFields, std::move(Name), std::move(Setter));
}

void TPublishedTable::SetChildMaker(TChildMaker Maker) {
    FChildMaker = std::move(Maker);
}

// The reference points into the property list and holds only until the list is next changed.
// Unlike FindNamed, this never yields null: an unknown name throws.
const TPublishedTable::TProperty& TPublishedTable::Find(std::string_view Name) const {
    const TProperty* Found = FindNamed(FProperties, Name);
    if (Found == nullptr) {
        throw EPropertyError("unknown property " + InQuotes(Name) + " in class " +
                             InQuotes(FClassName));
    }
    return *Found;
}

TFormValue TPublishedTable::GetProperty(std::string_view Name) const {
    const TProperty& Property = Find(Name);
    if (!Property.Read) {
        throw EPropertyError("property " + InQuotes(Name) + " is an event and cannot be read");
    }
    return Property.Read();
}

void TPublishedTable::SetProperty(std::string_view Name, const TFormValue& Value) const {
    const TProperty& Property = Find(Name);
    if (!Property.Write) {
        throw EPropertyError("property " + InQuotes(Name) + " is read-only");
    }
    // The table passes itself along for the event writers, which need its methods; the other
    // writers ignore it.
    Property.Write(*this, Name, Value);
}

void TPublishedTable::SetProperty(const TFormProperty& Property) const {
    // An EReadError already carries a line and goes on unchanged. The messages of EPropertyError
    // name the property themselves, so they only gain the line; other exceptions gain both the
    // line and the property name.
    try {
        SetProperty(Property.Name, Property.Value);
    } catch (const EReadError&) {
        throw;
    } catch (const EPropertyError& Error) {
        throw EReadError(Property.Line, Error.Message());
    } catch (const Exception& Error) {
        // A setter that refuses a value: say which line asked for it.
        throw EReadError(Property.Line,
                         "property " + InQuotes(Property.Name) + ": " + Error.Message());
    }
}

void TPublishedTable::SetComponentName(const std::string& Name, int Line) const {
    // Without a name setter the name is silently ignored, which is not an error.
    if (!FNameSetter) {
        return;
    }
    try {
        FNameSetter(Name);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& Error) {
        throw EReadError(Line, "component name " + InQuotes(Name) + ": " + Error.Message());
    }
}

std::unique_ptr<TPublishedTable> TPublishedTable::CreateChild(const std::string& ClassName,
                                                              const std::string& Name,
                                                              int Line) const {
    // Null here means that this table makes no children, so callers must check the result. A
    // failure inside the maker is reported instead as an EReadError with the line and the object's
    // name.
    if (!FChildMaker) {
        return nullptr;
    }
    try {
        return FChildMaker(ClassName, Name);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& Error) {
        throw EReadError(Line, "object " + InQuotes(Name) + ": " + Error.Message());
    }
}

bool TPublishedTable::SetField(const std::string& Name, TObject* Component) const {
    const TFieldSetter* Found = FindNamed(FFields, Name);
    // A component with no matching field counts as success. Otherwise the result is whatever the
    // field's setter returns, so false can come only from there.
    return Found == nullptr || (*Found)(Component);
}

void TPublishedTable::ClearField(const std::string& Name) const {
    // Clearing runs the same setter with null and drops its result; a name without a field is
    // skipped.
    if (const TFieldSetter* Found = FindNamed(FFields, Name)) {
        (*Found)(nullptr);
    }
}

}  // namespace vcl
