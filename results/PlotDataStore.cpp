#include "results/PlotDataStore.h"

PlotDataStoreType PlotDataStore;
