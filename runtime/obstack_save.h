// Snapshots of obstacks and of data blocks, kept in the module's own
// obstack for the rest of the process.
#ifndef WEBVL_RUNTIME_OBSTACK_SAVE_H
#define WEBVL_RUNTIME_OBSTACK_SAVE_H

struct obstack;

// Copies the obstack's header and every chunk; returns the snapshot. mark
// is the obstack's top at this moment (an object just allocated, or
// obstack_next_free), or null to restore within the first chunk.
void* SaveObstack(struct obstack* obs, void* mark);
// Frees the obstack back to the snapshot's mark (without a mark, back to the
// start of its first chunk) and copies the saved header and chunks back.
void RestoreObstack(struct obstack* obs, void* snapshot);
// Keeps a copy of size bytes at address; RestoreData copies them back.
void* SaveData(void* address, unsigned int size);
void RestoreData(void* snapshot);

#endif
