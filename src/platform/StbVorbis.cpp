// The Ogg Vorbis decoder's implementation (stb_vorbis, public domain), compiled here once and
// without our warnings; everything else includes it header-only.
#include <stb_vorbis.h>
