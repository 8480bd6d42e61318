// Keeps the library non-empty while its areas are added.
