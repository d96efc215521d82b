// Nothing of its own: the layering check's shared object is the room's code.
