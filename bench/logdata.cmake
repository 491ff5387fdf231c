# Reading and writing a full-size ".trk" log.
tess_add_bench(logdata_bench SOURCES logdata_bench.cpp LIBS tess_logdata)
