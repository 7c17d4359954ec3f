#pragma once

// Registers every template component of the client with the template registry: the
// core's, the lobby's and the mini games'. Call once at start, after the toolkit's own
// types. Kept above the areas, so that the core registers only its own.
void RegisterClientComponents();
