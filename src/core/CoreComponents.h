#pragma once

// Registers the client core's component types (the ones screen templates carry) with the
// template registry. Call once at start, after the toolkit's own types.
void RegisterCoreComponents();

// Every template component of the client: the core's, the lobby's and the mini games'.
void RegisterClientComponents();
