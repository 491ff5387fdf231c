# Reading and writing a full-size ".trk" log.
tess_add_bench(tracklog_bench SOURCES tracklog_bench.cpp LIBS tess_tracklog_core)
