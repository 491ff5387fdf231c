# Drawing the great-circle path and repainting a map's overlay, and the
# layout of a map window.
tess_add_bench(maps_bench SOURCES maps_bench.cpp LIBS tess_maps)
