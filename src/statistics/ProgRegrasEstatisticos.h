#pragma once

// Everything a statistics rule uses: the record layouts and the file reader,
// the field routines, the error list, the shape of a rule and its
// registration. A rule's source includes this one header.

#include "statistics/ErrosEst.h"
#include "statistics/FuncoesEst.h"
#include "statistics/LayoutsEst.h"
#include "statistics/LeitorEst.h"
#include "statistics/RegraEst.h"
#include "statistics/RegrasEst.h"
