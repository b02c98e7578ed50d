#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "snake/vcl/Object.h"
#include "snake/vcl/Set.h"
#include "snake/winsys/Export.h"

namespace vcl {

class TPublishedTable;

enum class TComponentStateFlag : std::uint8_t {
    csLoading = 1 << 0,     // being read from a form description
    csDesigning = 1 << 1,   // hosted by a form designer rather than running
    csDestroying = 1 << 2,  // inside its destructor
};
using enum TComponentStateFlag;

class TComponentState {
public:
    bool Contains(TComponentStateFlag Flag) const {
        return (bits_ & static_cast<unsigned>(Flag)) != 0;
    }
    void Include(TComponentStateFlag Flag) { bits_ |= static_cast<unsigned>(Flag); }
    void Exclude(TComponentStateFlag Flag) { bits_ &= ~static_cast<unsigned>(Flag); }

private:
    unsigned bits_ = 0;
};

// A component may have an owner, which frees it; an owner frees what it owns in its
// destructor, the last created first. A component freed by other means leaves its owner's list.
class SNAKE_EXPORT TComponent : public TObject {
public:
    // Joins AOwner's list, when there is an owner.
    explicit TComponent(TComponent* AOwner);
    // Frees the owned components, then leaves the owner's list.
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    // The components this one owns, in the order they were made; Index out of range throws.
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const {
        return FComponents.at(static_cast<std::size_t>(Index));
    }

    // The name a form description gives it; empty for one made in code.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }

    // Whether it is being read, designed or freed.
    TComponentState ComponentState() const { return FComponentState; }
    // A form designer marks what it hosts; what a designing owner creates is designing too.
    void SetDesigning(bool Value, bool SetChildren = true);

    // What it publishes, as its class has it: the properties a form description may set, which
    // can also be read and written by name. The table calls into the component, so it must not
    // outlive it.
    TPublishedTable PublishedTable();

protected:
    // Fills Table for this component. A class names itself, calls its base class's Publish and
    // adds its own properties.
    virtual void Publish(TPublishedTable& Table);
    // Told that a component it owns is leaving it, being freed.
    virtual void ComponentRemoved(TComponent* AComponent);

    void SetComponentState(TComponentStateFlag Flag, bool Value);
    // Frees the owned components, the last created first. Called by the destructor; a class
    // whose owned components need the rest of the object alive calls it earlier.
    void DestroyComponents();

private:
    // A form marks the components its description makes as loading.
    friend class TForm;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::string FName;
    TComponentState FComponentState;
};

}  // namespace vcl
