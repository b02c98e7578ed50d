/*
 * Links components into an ownership tree: the constructor enters a component in its owner's list
 * and the destructor takes it out again. Deleting an owner therefore unwinds its list from the
 * back, and the designing flag spreads down the same tree.
 */
#include "snake/vcl/Component.h"

#include <algorithm>

#include "snake/vcl/PublishedTable.h"

namespace vcl {

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) {
        AOwner->InsertComponent(this);
    }
}

TComponent::~TComponent() {
    FComponentState.Include(csDestroying);
    DestroyComponents();
    if (FOwner != nullptr) {
        FOwner->RemoveComponent(this);
    }
}

void TComponent::DestroyComponents() {
    // The list shrinks inside each delete, so the last element is read afresh on every pass.
    while (!FComponents.empty()) {
        TComponent* Last = FComponents.back();
        // The component removes itself from the list as it goes.
        delete Last;
    }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    SetComponentState(csDesigning, Value);
    if (SetChildren) {
        for (TComponent* Child : FComponents) {
            Child->SetDesigning(Value, true);
        }
    }
}

TPublishedTable TComponent::PublishedTable() {
    // A starting name only: an override such as TControl's sets its own after calling the base
    // Publish.
    TPublishedTable Table("TComponent");
    Publish(Table);
    return Table;
}

void TComponent::Publish(TPublishedTable& Table) {
    Table.SetNameSetter([this](const std::string& Value) { SetName(Value); });
}

void TComponent::ComponentRemoved(TComponent*) {}

void TComponent::SetComponentState(TComponentStateFlag Flag, bool Value) {
    if (Value) {
        FComponentState.Include(Flag);
    } else {
        FComponentState.Exclude(Flag);
    }
}

void TComponent::InsertComponent(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    if (FComponentState.Contains(csDesigning)) {
        AComponent->SetDesigning(true);
    }
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    auto Found = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (Found != FComponents.end()) {
        FComponents.erase(Found);
    }
    AComponent->FOwner = nullptr;
    // Reached from the component's own ~TComponent, so its derived parts are already gone and an
    // override can rely on little more than the pointer.
    ComponentRemoved(AComponent);
}

}  // namespace vcl
