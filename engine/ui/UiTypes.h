#pragma once
// The UI module's content types: its components with their public fields under their class
// names (RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Text, Button, Toggle,
// ToggleGroup, Slider, Scrollbar, Dropdown, InputField, ScrollRect, RecyclingList,
// RecyclingCellView, RectMask2D, Mask, UiAnimation, EventSystem), and their enums and structs.
//
//   {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
//                                        "anchoredPosition": [24, -24], "sizeDelta": [320, 96]}}
//   {"type": "Text", "fields": {"text": "PLAY", "fontSize": 48, "alignment": "MiddleCenter"}}
// An object whose RectTransform another field references ("content": "<id>") lists it: widgets
// add a missing one only at Awake, after references are resolved.
namespace Engine {

class UiTypes final {
public:
    // Call at start-up, before content loads; calling again is harmless.
    static void Register();
};

}  // namespace Engine
