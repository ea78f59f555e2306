#include "tests/fuzz/seeds.h"

namespace comprobe::test {

void writeSeeds(Seeds& seeds) {
  // What front ends send: numbers of each base and suffix, the bounds, and arithmetic on them.
  for (const char* text : {"256",        "0",       "1000000",
                           "1000001",    "-5",      "\t12",
                           "12abc",      "0x1F",    "0xff",
                           "4K",         "2M",      "1G",
                           "MAX",        "MIN",     "MAX-MIN",
                           "MAX/2+1",    "2*-3",    "8/2/2",
                           "10 - 2 - 3", "(2+3)*4", "2*((1+2)*(3+4))/3",
                           "(1",         "7/0",     "2147483647+1",
                           "0x80000000", "2G/(0-1)"}) {
    seeds.Add(text);
  }
  for (const char* word : {"MAX", "MIN", "0x", "K", "M", "G", "(", ")", "+", "-", "*", "/", "\t",
                           "2147483647", "1000000"}) {
    seeds.Word(word);
  }
}

}  // namespace comprobe::test
