/* wc.c - count lines, words and bytes of the files named, or of standard input */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

struct counts {
    long lines;
    long words;
    long bytes;
};

static void count_stream(FILE *in, struct counts *c)
{
    int ch;
    int in_word = 0;

    /* A word is a run of characters that are not white space. */
    while ((ch = getc(in)) != EOF) {
        c->bytes++;
        if (ch == '\n')
            c->lines++;
        if (isspace(ch)) {
            in_word = 0;
        } else if (!in_word) {
            in_word = 1;
            c->words++;
        }
    }
}

static void print_counts(const struct counts *c, const char *name)
{
    printf("%7ld %7ld %7ld %s\n", c->lines, c->words, c->bytes, name);
}

int main(int argc, char **argv)
{
    struct counts total = {0, 0, 0};
    int status = 0;

    if (argc < 2) {
        struct counts c = {0, 0, 0};
        count_stream(stdin, &c);
        print_counts(&c, "");
        return 0;
    }
    for (int i = 1; i < argc; i++) {
        struct counts c = {0, 0, 0};
        FILE *in = fopen(argv[i], "r");
        if (in == NULL) {
            perror(argv[i]);
            status = 1;
            continue;
        }
        count_stream(in, &c);
        fclose(in);
        print_counts(&c, argv[i]);
        total.lines += c.lines;
        total.words += c.words;
        total.bytes += c.bytes;
    }
    print_counts(&total, "total");
    return status;
}
