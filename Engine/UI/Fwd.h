#pragma once

// Declarations of the world-space UI's types, for headers that only name them.
namespace Engine {
class Button;
class Canvas;
class ContentSizeFitter;
class Dropdown;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class InputField;
class LayoutElement;
class LayoutGroup;
struct PointerEventData;
class RectTransform;
class ScrollRect;
class TextLabel;
class Toggle;
class UiTextLabel;
class VerticalLayoutGroup;
class WorldTextLabel;
}  // namespace Engine
