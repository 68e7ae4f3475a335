/* Draws the about box's logo (a small graph of six vertices on a navy band) and writes it as
 * logo.jpg with libjpeg. Not part of the build; rebuild the picture with
 *     cc make_logo.c -ljpeg -o make_logo && ./make_logo
 */
#include <stdio.h>
#include <stdlib.h>
/* jpeglib.h needs stdio.h first. */
#include <jpeglib.h>

/* Paints into one static RGB buffer from back to front, then compresses it row by row into the
   JPEG file. Since put overwrites, the gradient must come first, then the edges, then the discs
   that cover the edge ends. The bounds test in put lets the other routines draw past the border. */
enum { W = 275, H = 90 };
static unsigned char pixels[H][W][3];

static void put(int x, int y, int r, int g, int b)
{
    if (x >= 0 && x < W && y >= 0 && y < H) {
        pixels[y][x][0] = (unsigned char)r;
        pixels[y][x][1] = (unsigned char)g;
        pixels[y][x][2] = (unsigned char)b;
    }
}

static void line(int x1, int y1, int x2, int y2)
{
    /* Stepping along the longer axis leaves no gaps: a 10 by 3 line takes 10 steps, and step 5
       lands at offset (5, 1). */
    const int steps = abs(x2 - x1) > abs(y2 - y1) ? abs(x2 - x1) : abs(y2 - y1);
    for (int k = 0; k <= steps; ++k) {
        /* With equal end points steps is 0, so the divisor becomes 1 and a single point is drawn. */
        const int x = x1 + (x2 - x1) * k / (steps ? steps : 1);
        const int y = y1 + (y2 - y1) * k / (steps ? steps : 1);
        for (int d = -1; d <= 1; ++d)
            put(x, y + d, 240, 240, 160);
    }
}

static void disc(int cx, int cy, int r)
{
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r)
                put(cx + x, cy + y, x * x + y * y >= (r - 2) * (r - 2) ? 255 : 230, 200, 0);
}

int main(void)
{
    /* Blue rises down the picture from 96 in row 0 to 159 in row 89. */
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            put(x, y, 0, 0, 96 + 64 * y / H);
    static const int v[6][2] = {{30, 60}, {80, 25}, {135, 62}, {185, 22}, {240, 58}, {135, 20}};
    /* Pairs of indices into v, so reordering the vertices means renumbering the edges. */
    static const int e[8][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {1, 5}, {5, 3}, {0, 2}, {2, 4}};
    for (int k = 0; k < 8; ++k)
        line(v[e[k][0]][0], v[e[k][0]][1], v[e[k][1]][0], v[e[k][1]][1]);
    for (int k = 0; k < 6; ++k)
        disc(v[k][0], v[k][1], 9);

    struct jpeg_compress_struct c;
    struct jpeg_error_mgr err;
    /* The error handler has to be in place before the compressor is created, since creation can
       already report errors. */
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    FILE *out = fopen("logo.jpg", "wb");
    if (!out)
        return 1;
    jpeg_stdio_dest(&c, out);
    c.image_width = W;
    c.image_height = H;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    /* The defaults depend on the input colour space, so that is set first; the quality then
       adjusts those defaults. */
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < H) {
        JSAMPROW row = pixels[c.next_scanline][0];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    /* Closing flushes buffered data, so a late write failure also yields exit code 1. */
    return fclose(out) == 0 ? 0 : 1;
}
