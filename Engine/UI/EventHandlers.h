#pragma once

// The UI events a component handles by implementing their interfaces. ExecuteEvents delivers them;
// each interface names the data its event carries and how the event reaches it.
//
//   class Knob : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IDragHandler {
//       void OnPointerClick(Engine::PointerEventData& data) override { ... }
//       void OnDrag(Engine::PointerEventData& data) override { ... }
//   };

#include "Engine/UI/BaseEventData.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

// Each names its data EventData, never Data: a handler's own members must still reach a namespace
// of that name (DataViz::Data) by its short name.
#define ENGINE_UI_EVENT_HANDLER(Interface, Method, DataType)               \
    class Interface {                                                       \
    public:                                                                 \
        using EventData = DataType;                                         \
        virtual ~Interface() = default;                                     \
        virtual void Method(DataType& data) = 0;                            \
        static void Send(Interface& handler, DataType& data) { handler.Method(data); } \
    };

ENGINE_UI_EVENT_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_UI_EVENT_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_UI_EVENT_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_UI_EVENT_HANDLER(ISelectHandler, OnSelect, BaseEventData)

#undef ENGINE_UI_EVENT_HANDLER

}  // namespace Engine
