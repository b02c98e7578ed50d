#include "snake/vcl/PublishedTable.h"

#include "snake/vcl/ReadError.h"

namespace vcl {

namespace {

[[noreturn]] void Fail(const TFormProperty& Property, const std::string& Fault) {
    throw EReadError(Property.Line, Fault);
}

[[noreturn]] void FailKind(const TFormProperty& Property, std::string_view Expected) {
    Fail(Property, "property '" + Property.Name + "' takes " + std::string(Expected) + ", not " +
                       std::string(KindName(Property.Value.Kind)));
}

std::int32_t LookUp(const TIdentToInt& Names, const TFormProperty& Property) {
    if (const std::optional<std::int32_t> Value = Names(Property.Value.Text)) {
        return *Value;
    }
    Fail(Property,
         "unknown value '" + Property.Value.Text + "' for property '" + Property.Name + "'");
}

}  // namespace

TIdentToInt NamedValues(std::initializer_list<std::pair<std::string_view, std::int32_t>> Values) {
    std::map<std::string, std::int32_t, std::less<>> Map;
    for (const auto& [Name, Value] : Values) {
        Map.emplace(Name, Value);
    }
    return [Map = std::move(Map)](std::string_view Name) -> std::optional<std::int32_t> {
        const auto Found = Map.find(Name);
        if (Found == Map.end()) {
            return std::nullopt;
        }
        return Found->second;
    };
}

void TPublishedTable::SetNameSetter(std::function<void(const std::string&)> Setter) {
    FNameSetter = std::move(Setter);
}

void TPublishedTable::Add(std::string Name, TApply Apply) {
    FProperties.insert_or_assign(std::move(Name), std::move(Apply));
}

void TPublishedTable::AddInteger(std::string Name, std::function<void(std::int32_t)> Setter,
                                 TIdentToInt Constants) {
    Add(std::move(Name), [Setter = std::move(Setter), Constants = std::move(Constants)](
                             const TPublishedTable&, const TFormProperty& Property) {
        if (Property.Value.Kind == fvInteger) {
            Setter(Property.Value.Integer);
        } else if (Property.Value.Kind == fvIdent && Constants) {
            Setter(LookUp(Constants, Property));
        } else {
            FailKind(Property, Constants ? "an integer or a constant name" : "an integer");
        }
    });
}

void TPublishedTable::AddEnumeration(std::string Name, TIdentToInt Values,
                                     std::function<void(std::int32_t)> Setter) {
    Add(std::move(Name), [Setter = std::move(Setter), Values = std::move(Values)](
                             const TPublishedTable&, const TFormProperty& Property) {
        if (Property.Value.Kind != fvIdent) {
            FailKind(Property, "an identifier");
        }
        Setter(LookUp(Values, Property));
    });
}

void TPublishedTable::AddString(std::string Name, std::function<void(const std::string&)> Setter) {
    Add(std::move(Name),
        [Setter = std::move(Setter)](const TPublishedTable&, const TFormProperty& Property) {
            if (Property.Value.Kind != fvString) {
                FailKind(Property, "a string");
            }
            Setter(Property.Value.Text);
        });
}

void TPublishedTable::AddBoolean(std::string Name, std::function<void(bool)> Setter) {
    Add(std::move(Name),
        [Setter = std::move(Setter)](const TPublishedTable&, const TFormProperty& Property) {
            if (Property.Value.Kind != fvBoolean) {
                FailKind(Property, "True or False");
            }
            Setter(Property.Value.Boolean);
        });
}

void TPublishedTable::AddSet(std::string Name, TIdentToInt Elements,
                             std::function<void(const std::vector<std::int32_t>&)> Setter) {
    Add(std::move(Name), [Setter = std::move(Setter), Elements = std::move(Elements)](
                             const TPublishedTable&, const TFormProperty& Property) {
        if (Property.Value.Kind != fvSet) {
            FailKind(Property, "a set");
        }
        std::vector<std::int32_t> Values;
        Values.reserve(Property.Value.Items.size());
        for (const std::string& Item : Property.Value.Items) {
            const std::optional<std::int32_t> Value = Elements(Item);
            if (!Value) {
                Fail(Property, "unknown element '" + Item + "' in the set for property '" +
                                   Property.Name + "'");
            }
            Values.push_back(*Value);
        }
        Setter(Values);
    });
}

void TPublishedTable::AddEvent(std::string Name, std::function<void(const TNotifyEvent&)> Setter) {
    Add(std::move(Name),
        [Setter = std::move(Setter)](const TPublishedTable& Table, const TFormProperty& Property) {
            if (Property.Value.Kind != fvIdent) {
                FailKind(Property, "a method name");
            }
            const auto Found = Table.FMethods.find(Property.Value.Text);
            if (Found == Table.FMethods.end()) {
                Fail(Property, "no published method '" + Property.Value.Text + "' in class '" +
                                   Table.ClassName() + "' for event '" + Property.Name + "'");
            }
            Setter(Found->second);
        });
}

void TPublishedTable::AddMethod(std::string Name, TNotifyEvent Method) {
    FMethods.insert_or_assign(std::move(Name), Method);
}

void TPublishedTable::AddChildClass(std::string ClassName, TChildFactory Create) {
    FChildClasses.insert_or_assign(std::move(ClassName), std::move(Create));
}

void TPublishedTable::SetProperty(const TFormProperty& Property) const {
    const auto Found = FProperties.find(Property.Name);
    if (Found == FProperties.end()) {
        Fail(Property, "unknown property '" + Property.Name + "' in class '" + FClassName + "'");
    }
    try {
        Found->second(*this, Property);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& Error) {
        // A setter that refuses a value: say which line asked for it.
        Fail(Property, "property '" + Property.Name + "': " + Error.Message());
    }
}

void TPublishedTable::SetComponentName(const std::string& Name, int Line) const {
    if (!FNameSetter) {
        return;
    }
    try {
        FNameSetter(Name);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& Error) {
        throw EReadError(Line, "component name '" + Name + "': " + Error.Message());
    }
}

std::unique_ptr<TPublishedTable> TPublishedTable::CreateChild(const std::string& ClassName,
                                                              const std::string& Name) const {
    const auto Found = FChildClasses.find(ClassName);
    if (Found == FChildClasses.end()) {
        return nullptr;
    }
    return Found->second(Name);
}

}  // namespace vcl
