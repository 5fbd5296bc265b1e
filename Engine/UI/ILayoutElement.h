#pragma once

namespace Engine {

// A component that tells layout groups the size its rectangle wants: minimum, preferred and
// flexible (the share of space left over it takes) per axis. A negative value says nothing; among
// the elements of one object, a higher LayoutPriority wins and, at equal priority, the larger value.
// The horizontal input is asked before the vertical one, so a height may depend on the final width.
// When a size it reports changes, it marks its layout (LayoutRebuilder::MarkLayoutForRebuild); the
// engine's elements do so through their LayoutValue fields and when enabled or disabled.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace Engine
