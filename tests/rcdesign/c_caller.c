/* A C program that includes only the interface header and calls every export of both libraries:
   the header is valid C and each call returns 0 with its component in the status. */
#include <stdio.h>

#include "rcdesign.h"

/* Counts the failed expectations of the whole run; main turns it into the exit code at the end. */
static int failures = 0;

/* Reports a false condition on stderr and carries on, so that one run names each export that fails
   instead of stopping at the first. */
static void expect(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "failed: %s\n", what);
    ++failures;
  }
}

int main(void) {
  float slab[1] = {0.30f};
  /* Section type 1 takes a single dimension, the thickness 0.30 m. The record holds only a pointer
     to slab, so the array has to outlive the calls below. */
  rc_section section = {1, 1, {0, 0}, slab};
  rc_status status = {0, 0, 0};

  /* The initializers are positional and follow the field order of the header: -14166.667 is fcd,
     which is negative here but positive in the shear records, and 100 is the moment. */
  bending_input_din bd = {3, 0,     -14166.667f, 434782.6f, -0.0035f, 0.025f, 0.0f,   &section, 0,   0,
                          0, 0.05f, 0.05f,       0,         0.0f,     0.0f,   360.0f, 100.0f,   0.0f};
  bending_output bo;
  expect(Laengsbewehrung_DINNEU(&bd, &bo, &status) == 0 && status.component == 1, "Laengsbewehrung_DINNEU");
  /* A positive moment puts the tension at the bottom, so only the bottom area may be designed. */
  expect(bo.as_bottom_designed > 0.0f && bo.as_top_designed == 0.0f, "DIN bending areas");

  bending_input_onorm ba = {0,     -14166.667f, 434782.6f, -0.0035f, 0.01f, &section, 0,      0,   0,
                            0.05f, 0.05f,       0,         0.0f,     0.0f,  360.0f,   100.0f, 0.0f};
  /* Cleared before the call, so that a component left by the previous call cannot satisfy the
     check. */
  status.component = 0;
  expect(Laengsbewehrung_ONORM(&ba, &bo, &status) == 0 && status.component == 1, "Laengsbewehrung_ONORM");

  crack_input_din cd = {1, 3, 2600.0f, 3.0e7f, &section, 0.05f,  0.0005f, 0.05f, 0.0008f,
                        0, 0, 0,       0.0f,   0.0f,     360.0f, 50.0f,   0.0f};
  crack_output_din co;
  status.component = 0;
  expect(Rissnachweis_DIN_NEU(&cd, &co, &status) == 0 && status.component == 5, "Rissnachweis_DIN_NEU");

  crack_input_onorm ca = {0,       0,    434782.6f, 3.0e7f, &section, 0,    0,    0,       0.05f,   0.0005f, 0.05f,
                          0.0008f, 0.0f, 0.0f,      360.0f, 0.0f,     0.0f, 0.0f, 1.5708f, 0.7854f, 50.0f,   0.0f};
  crack_output_onorm cao;
  status.component = 0;
  expect(Rissnachweis_ONORM(&ca, &cao, &status) == 0 && status.component == 3, "Rissnachweis_ONORM");

  /* The effective depth 0.25 is the thickness 0.30 less the cover 0.05 used above. */
  shear_input_din sd = {0,        14166.667f, 25000.0f, 434782.6f, 434782.6f, 0.0f,     0.0f, 50.0f,
                        &section, 0.25f,      0.0f,     0.01f,     1.5708f,   0.00125f, 0.0f};
  shear_output so;
  status.component = 0;
  expect(Schubbewehrung_DIN_NEU(&sd, &so, &status) == 0 && status.component == 4, "Schubbewehrung_DIN_NEU");

  shear_input_onorm sa = {2,     0,        14166.667f, 434782.6f, 240.0f,   434782.6f, 300.0f, 0.0f,
                          50.0f, &section, 0.25f,      1.5708f,   0.00125f, 0.0f,      0.7854f};
  status.component = 0;
  expect(Schubbewehrung_ONORM(&sa, &so, &status) == 0 && status.component == 2, "Schubbewehrung_ONORM");

  if (failures == 0) printf("every export called\n");
  return failures == 0 ? 0 : 1;
}
