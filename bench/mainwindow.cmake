tess_add_bench(startup_bench SOURCES startup_bench.cpp LIBS tess_mainwindow)
