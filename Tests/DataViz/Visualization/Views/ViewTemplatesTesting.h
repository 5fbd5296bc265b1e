/*
 * Builds the table and summary templates in code, so that tests have the object trees that the
 * views and their elements expect. Small helpers make rectangles, panels, labels and the
 * world-space canvas, and the two Author functions assemble them under an inactive root. Child
 * names and nesting are part of the contract, because parts are found by name, and the canvas
 * background has to stay the first child. The table's view gets its references assigned here,
 * while the summary's view is left to find its own.
 */
#pragma once

#include <string>

#include "DataViz/Visualization/Elements/SummaryCardElement.h"
#include "DataViz/Visualization/Elements/SummaryContentElement.h"
#include "DataViz/Visualization/Elements/TableCellElement.h"
#include "DataViz/Visualization/Elements/TableContentElement.h"
#include "DataViz/Visualization/Elements/TableRowElement.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UiTextLabel.h"

// The table and summary templates as a scene authors them under its stage: an inactive object with
// the whole shell, whose element components are left to find their own parts by name.
namespace ViewTemplatesTesting {

// Reuses a rectangle that is already there, so it can be called on an object whose other
// components may have brought one.
inline Engine::RectTransform& Rect(Engine::SceneObject& object) { return object.GetOrAddComponent<Engine::RectTransform>(); }

// Fills the parent's rectangle less inset on every side.
inline Engine::RectTransform& Stretch(Engine::SceneObject& object, float inset = 0) {
    Engine::RectTransform& rect = Rect(object);
    // With the anchors on the parent's corners, the offsets are measured from those corners: an
    // inset of 28 on the 720 x 560 canvas leaves 664 x 504 pixels.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({inset, inset});
    rect.SetOffsetMax({-inset, -inset});
    return rect;
}

// Adds an Image on every call instead of reusing one, so call it once per object.
inline Engine::Image& Panel(Engine::SceneObject& object, Engine::Color color) {
    auto& image = object.AddComponent<Engine::Image>();
    image.color = color;
    return image;
}

// Makes the label on a new child called name. The name matters, as elements look for "Label",
// "Title" or "Value". The label is returned so that callers can adjust it further.
inline Engine::UiTextLabel& Text(Engine::SceneObject& parent, const std::string& name, float size, Engine::Color color,
                                 bool bold = false) {
    auto& label = parent.CreateChild(name).AddComponent<Engine::UiTextLabel>();
    label.fontSize = size;
    label.color = color;
    label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    label.enableWordWrapping = false;
    if (bold) label.fontStyle = Engine::TextLabel::FontStyle::Bold;
    return label;
}

// A world-space canvas of pixels, each pixel metresPerPixel wide.
inline Engine::Canvas& WorldCanvas(Engine::SceneObject& parent, Engine::Vector2 pixels, float metresPerPixel) {
    Engine::SceneObject& object = parent.CreateChild("Canvas");
    auto& canvas = object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::GraphicRaycaster>();
    canvas.GetRectTransform().SetSizeDelta(pixels);
    // Size in metres is pixels times this scale: 640 x 420 at 0.0025 gives 1.6 x 1.05 m.
    canvas.GetRectTransform().SetLocalScale({metresPerPixel, metresPerPixel, metresPerPixel});
    // Must be the first child made: the next line and AuthorTableTemplate both fetch it with
    // GetChild(0).
    Stretch(object.CreateChild("Background"));
    Panel(object.GetChild(0), {0.08f, 0.10f, 0.14f, 0.94f});
    return canvas;
}

// The root is switched off before anything is added, so the whole shell is inactive in the
// hierarchy while it is being built. A null parent is passed on to Create as it is.
inline Engine::SceneObject& TemplateRoot(const std::string& name, Engine::SceneObject* parent) {
    Engine::SceneObject& root = Engine::SceneObject::Create(name, parent);
    root.SetActive(false);
    return root;
}

// Holds references into the scene, valid only while the template exists. rowsContent is the object
// that holds the row template.
struct TableParts {
    DataViz::Visualization::Views::TableView& view;
    Engine::SceneObject& rowsContent;
};

// "TableTemplate": Canvas (canvasWidth x 560 pixels, 1.8 m wide at 720) holding Content with the
// header row (its inactive header-cell template inside) and "RowsRoot" / "Viewport" / "Content" with
// the inactive row template, whose inactive cell template sits inside it.
inline TableParts AuthorTableTemplate(Engine::SceneObject* parent = nullptr, float canvasWidth = 720) {
    using namespace DataViz::Visualization;
    Engine::SceneObject& root = TemplateRoot("TableTemplate", parent);
    auto& view = root.AddComponent<Views::TableView>();
    Engine::Canvas& canvas = WorldCanvas(root, {canvasWidth, 560}, 0.0025f);
    view.canvas = canvas;
    view.background = canvas.GetSceneObject().GetChild(0).GetComponent<Engine::Image>();

    Engine::SceneObject& content = canvas.GetSceneObject().CreateChild("Content");
    Stretch(content, 28);
    view.content = content.AddComponent<Elements::TableContentElement>();

    Engine::SceneObject& header = content.CreateChild("HeaderRow");
    header.AddComponent<Elements::TableRowElement>();
    Panel(header, {0.16f, 0.22f, 0.32f, 1});
    // The layout components are not added here but are expected to arrive with TableRowElement, so
    // that element has to be added before these lines read through the pointers.
    header.GetComponent<Engine::LayoutElement>()->preferredHeight = 36;
    header.GetComponent<Engine::LayoutElement>()->flexibleHeight = 0;
    header.GetComponent<Engine::HorizontalLayoutGroup>()->spacing = 4;
    Engine::SceneObject& headerCell = header.CreateChild("HeaderCellTemplate");
    view.headerCellTemplate = headerCell.AddComponent<Elements::TableCellElement>();
    Text(headerCell, "Label", 18, Engine::Color::White, true);
    headerCell.SetActive(false);

    Engine::SceneObject& scroll = content.CreateChild("RowsRoot");
    // No viewport or content is assigned to the scroll rectangle here; the child names below are
    // what the table's elements have to go by.
    scroll.AddComponent<Engine::ScrollRect>();
    Engine::SceneObject& viewport = scroll.CreateChild("Viewport");
    Stretch(viewport);
    Engine::SceneObject& rows = viewport.CreateChild("Content");
    Rect(rows).SetSizeDelta({0, 0});

    Engine::SceneObject& row = rows.CreateChild("RowTemplate");
    view.rowTemplate = row.AddComponent<Elements::TableRowElement>();
    Panel(row, {0.12f, 0.15f, 0.20f, 1});
    row.GetComponent<Engine::LayoutElement>()->preferredHeight = 30;
    row.GetComponent<Engine::HorizontalLayoutGroup>()->spacing = 4;
    Engine::SceneObject& cell = row.CreateChild("CellTemplate");
    view.cellTemplate = cell.AddComponent<Elements::TableCellElement>();
    Text(cell, "Label", 16, {0.90f, 0.92f, 0.95f, 1});
    // Cell and row are each switched off themselves, so activating the row alone still leaves its
    // cell template hidden.
    cell.SetActive(false);
    row.SetActive(false);
    return {view, rows};
}

// "SummaryTemplate": Canvas (640 x 420 pixels) holding Content with "CardsRoot" / "Viewport" /
// "Content" (a grid of 3 columns) and, inside the last, the inactive card template (176 x 96 pixels) with its "Title" and
// "Value" labels. The view and the elements find every part themselves.
inline DataViz::Visualization::Views::SummaryView& AuthorSummaryTemplate(Engine::SceneObject* parent = nullptr) {
    using namespace DataViz::Visualization;
    Engine::SceneObject& root = TemplateRoot("SummaryTemplate", parent);
    auto& view = root.AddComponent<Views::SummaryView>();
    Engine::Canvas& canvas = WorldCanvas(root, {640, 420}, 0.0025f);

    Engine::SceneObject& content = canvas.GetSceneObject().CreateChild("Content");
    Stretch(content, 24);
    content.AddComponent<Elements::SummaryContentElement>();
    Engine::SceneObject& scroll = content.CreateChild("CardsRoot");
    Stretch(scroll);
    scroll.AddComponent<Engine::ScrollRect>();
    Engine::SceneObject& viewport = scroll.CreateChild("Viewport");
    Stretch(viewport);
    Engine::SceneObject& cards = viewport.CreateChild("Content");
    Rect(cards).SetSizeDelta({0, 0});
    auto& grid = cards.AddComponent<Engine::GridLayoutGroup>();
    // Three cards fit the width: 3 x 176 plus 2 gaps of 16 is 560 pixels, within the 592 left by
    // insets of 24 on a 640 pixel canvas.
    grid.constraintCount = 3;
    grid.spacing = {16, 16};

    Engine::SceneObject& card = cards.CreateChild("CardTemplate");
    card.AddComponent<Elements::SummaryCardElement>();
    Rect(card).SetSizeDelta({176, 96});
    Panel(card, {0.16f, 0.22f, 0.32f, 1});
    // Stretch sets full anchors first and the second call narrows them. The title takes the upper
    // 45 percent of the card and the value the lower 60, so their bands overlap by 5 percent, or
    // 4.8 of 96 pixels, before insets.
    Stretch(Text(card, "Title", 16, {0.82f, 0.86f, 0.90f, 1}).GetSceneObject(), 10).SetAnchors({0, 0.55f}, {1, 1});
    Engine::UiTextLabel& value = Text(card, "Value", 28, Engine::Color::White, true);
    Stretch(value.GetSceneObject(), 10).SetAnchors({0, 0}, {1, 0.6f});
    // The largest size equals the starting size of 28, so auto sizing can only shrink a value,
    // down to 12. Wrapping is off, which leaves shrinking as the way to fit a long one.
    value.enableAutoSizing = true;
    value.fontSizeMin = 12;
    value.fontSizeMax = 28;
    card.SetActive(false);
    return view;
}

}  // namespace ViewTemplatesTesting
