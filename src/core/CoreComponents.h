#pragma once

// Registers the client core's component types (the ones screen templates carry) with the
// template registry. Call once at start, after the toolkit's own types.
void RegisterCoreComponents();
