/*
 * Turns UI events into journal lines that tests can compare as one ordered list. Each handler
 * passes a short event name to `Note`, which writes the entry and then runs the test's reaction.
 * The journal is the one used by `CallbackProbe`, so lifecycle callbacks and UI events of
 * different objects appear in their true relative order.
 */
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/UI/EventHandlers.h"
#include "Tests/Support/CallbackProbe.h"

namespace TestSupport {

// Handles every UI event: writes "<object>.<Event>" to the probe journal (see CallbackProbe), then
// runs `react` with the event's name, so a test can act from inside any handler.
class EventProbe : public Engine::Component,
                   public Engine::IPointerEnterHandler,
                   public Engine::IPointerExitHandler,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IPointerClickHandler,
                   public Engine::IInitializePotentialDragHandler,
                   public Engine::IBeginDragHandler,
                   public Engine::IDragHandler,
                   public Engine::IEndDragHandler,
                   public Engine::IDropHandler,
                   public Engine::IScrollHandler,
                   public Engine::ISubmitHandler,
                   public Engine::ISelectHandler {
public:
    // May stay empty; the probe then only records.
    std::function<void(EventProbe&, const std::string&)> react;

    void OnPointerEnter(Engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(Engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Note("Click"); }
    // Entries use shortened names, so a test must expect "PotentialDrag" here, not the method's
    // name.
    void OnInitializePotentialDrag(Engine::PointerEventData&) override { Note("PotentialDrag"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(Engine::PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(Engine::PointerEventData&) override { Note("Drop"); }
    void OnScroll(Engine::PointerEventData&) override { Note("Scroll"); }
    void OnSubmit(Engine::BaseEventData&) override { Note("Submit"); }
    void OnSelect(Engine::BaseEventData&) override { Note("Select"); }

private:
    void Note(const std::string& event) {
        // Written before the reaction runs, so events that the reaction triggers come after their
        // cause: a click whose reaction submits reads "A.Click", then "A.Submit".
        ProbeJournal().push_back(GetName() + "." + event);
        if (react) react(*this, event);
    }
};

}  // namespace TestSupport
