#pragma once

namespace comprobe {

/// Whether the health driver may be used: the environment allows it, the machine id is known and
/// the driver's device opens. The first call decides for the life of the process.
bool dvmIsHealthDriverAvailable();

}  // namespace comprobe
