#pragma once

#include "snake/vcl/FormDescription.h"
#include "snake/vcl/PublishedTable.h"

namespace vcl {

// Applies a form description to the object that Table publishes: checks the class name, hands
// over the component name, sets the properties in the order written, then makes each child
// through the table's child maker and applies the child's block to it, depth first. Throws
// EReadError naming the line and the fault; what was set before the fault stays set, and the
// children made so far stay with whoever the child maker gave them to.
void ApplyFormDescription(const TFormObject& Object, const TPublishedTable& Table);

}  // namespace vcl
