// What the benchmarks share: where the molecule corpus is, and the processor time of the
// running thread.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace bench {

// A file of the corpus: $TEVANO_CORPUS when set, else the corpus beside the project
// (the target defines TEVANO_SOURCE_DIR).
inline std::string CorpusFile(const std::string& folder, const std::string& name) {
    const char* corpus = std::getenv("TEVANO_CORPUS");
    const std::string root = corpus && *corpus ? std::string(corpus)
                                               : std::string(TEVANO_SOURCE_DIR "/../shared/corpus");
    return root + "/" + folder + "/" + name;
}

// Processor time of this thread: on a busy machine the wall clock also counts the time
// other programs ran.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace bench
