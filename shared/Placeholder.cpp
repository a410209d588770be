// The shared utilities library gains its first sources with the collection extensions.
