/*
 * Registers the tests' shared Qt environment during static initialisation.
 */
#include "qt_fixture.h"

namespace kvtest {

namespace {
// GoogleTest owns and deletes it.
QtEnvironment* const kEnvironment = static_cast<QtEnvironment*>(testing::AddGlobalTestEnvironment(new QtEnvironment));
}  // namespace

QtEnvironment& environment() { return *kEnvironment; }

}  // namespace kvtest
