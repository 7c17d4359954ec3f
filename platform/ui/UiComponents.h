#pragma once

namespace platform::ui {

// Registers every toolkit component type with the template registry. Call once at start.
void RegisterUiComponents();

// Each family registers its own types (in its own file).
void RegisterWidgetComponents();
void RegisterLayoutComponents();
void RegisterTweenComponents();

}  // namespace platform::ui
