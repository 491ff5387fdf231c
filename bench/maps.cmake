# Drawing the great-circle path and repainting a map's overlay, and the
# layout of a map window.
tess_add_bench(maps_bench SOURCES maps_bench.cpp LIBS tess_maps)
# Plotting a full log of logged squares and repainting the map over it.
tess_add_bench(maps_plot_bench SOURCES maps_plot_bench.cpp LIBS tess_maps)
