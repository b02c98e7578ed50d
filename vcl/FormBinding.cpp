#include "snake/vcl/FormBinding.h"

#include <memory>
#include <string>
#include <vector>

#include "snake/vcl/ReadError.h"

namespace vcl {

namespace {

[[noreturn]] void Fail(const TFormObject& Object, const std::string& Fault) {
    throw EReadError(Object.Line, Fault);
}

void ApplyOwnProperties(const TFormObject& Object, const TPublishedTable& Table) {
    if (Object.ClassName != Table.ClassName()) {
        Fail(Object, "object '" + Object.Name + "' is of class '" + Object.ClassName +
                         "', expected '" + Table.ClassName() + "'");
    }
    Table.SetComponentName(Object.Name, Object.Line);
    for (const TFormProperty& Property : Object.Properties) {
        Table.SetProperty(Property);
    }
}

// One object being applied: the table that publishes it, and the next child to make.
struct TFrame {
    const TFormObject* Object;
    const TPublishedTable* Table;
    std::unique_ptr<TPublishedTable> OwnTable;  // a child's table, made by its factory
    std::size_t NextChild = 0;
};

}  // namespace

void ApplyFormDescription(const TFormObject& Object, const TPublishedTable& Table) {
    // A stack of our own rather than recursion: a tree built by hand may nest deeper than the
    // reader allows.
    std::vector<TFrame> Stack;
    ApplyOwnProperties(Object, Table);
    Stack.push_back({&Object, &Table, nullptr});
    while (!Stack.empty()) {
        TFrame& Top = Stack.back();
        if (Top.NextChild == Top.Object->Children.size()) {
            Stack.pop_back();
            continue;
        }
        const TFormObject& Child = Top.Object->Children[Top.NextChild++];
        if (Stack.size() >= static_cast<std::size_t>(kMaxFormNesting)) {
            Fail(Child, "objects nested deeper than " + std::to_string(kMaxFormNesting));
        }
        std::unique_ptr<TPublishedTable> ChildTable =
            Top.Table->CreateChild(Child.ClassName, Child.Name, Child.Line);
        if (ChildTable == nullptr) {
            Fail(Child, "unknown class '" + Child.ClassName + "' for child '" + Child.Name +
                            "' of '" + Top.Object->Name + "'");
        }
        ApplyOwnProperties(Child, *ChildTable);
        const TPublishedTable* ChildTablePointer = ChildTable.get();
        Stack.push_back({&Child, ChildTablePointer, std::move(ChildTable)});
    }
}

}  // namespace vcl
