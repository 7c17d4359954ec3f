#pragma once

// Registers the table framework's template components.
void RegisterTableComponents();
