// Set by a benchmark that could not do its work; the benchmarks then end with exit code 1.
#pragma once

namespace lapscheme {

bool& benchmark_failed();

}  // namespace lapscheme
