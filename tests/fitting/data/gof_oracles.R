# The Anderson-Darling critical values for a model whose parameters are all
# known (asymptotic quantiles of A-squared) at the levels 0.25, 0.1, 0.05,
# 0.025, 0.01 and 0.005, for tests/fitting/GoodnessOfFitTest.cpp.  Needs the
# goftest package (Debian r-cran-goftest); not run by CI.
library(goftest)
for (a in c(0.25, 0.1, 0.05, 0.025, 0.01, 0.005)) cat(sprintf("%.6f ", qAD(1 - a, n = Inf)))
cat("\n")
# The same at n = 150 (finite sample), for comparison.
for (a in c(0.25, 0.1, 0.05, 0.025, 0.01, 0.005)) cat(sprintf("%.6f ", qAD(1 - a, n = 150)))
cat("\n")
