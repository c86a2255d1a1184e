/*
 * Runs the test groups one after another in a single process, sharing one application object, and
 * reduces their summed results to an exit code.
 */
#include <QtTest/QTest>

#include "app/OrdaloApplication.h"

int runStationConfigTests(int argc, char** argv);
int runStartupTests(int argc, char** argv);
int runStartupRepairsTests(int argc, char** argv);
int runOrdaloApplicationTests(int argc, char** argv);
int runTDmOpcoesTests(int argc, char** argv);
int runSetupTests(int argc, char** argv);
int runTFPrincipalTests(int argc, char** argv);
int runTFOpcoesTests(int argc, char** argv);
int runFieldRefusalsTests(int argc, char** argv);

// The program's own application object, so that its event-loop error handling is the one
// under test.
int main(int argc, char** argv) {
  OrdaloApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  int failed = 0;
  for (auto run : {runStationConfigTests, runStartupTests, runStartupRepairsTests,
                   runOrdaloApplicationTests, runTDmOpcoesTests, runSetupTests, runTFPrincipalTests,
                   runTFOpcoesTests, runFieldRefusalsTests})
    failed += run(argc, argv);
  // The sum itself is not returned because Unix keeps only the low eight bits of an exit code, so
  // 256 would read as success.
  return failed == 0 ? 0 : 1;
}
