# Checks the Cauchy fit of make_cauchy_wide_start.py with R (base R only):
#     Rscript tests/core/data/make_cauchy_wide_start.R
# CI does not run this script.
x <- c(-18.287, 43.807, 43.808, 44.269, 44.85, 44.944, 47.073, 48.208, 48.729, 49.025, 49.9834, 49.9888,
       49.9959, 49.9993, 49.9994, 50.0006, 50.0008, 50.0012, 50.002, 50.0028, 50.0051, 50.0058, 50.0061,
       50.0091, 50.0124, 50.0127, 50.0209, 50.074, 50.287, 51.346, 52.453, 55.994, 56.499, 60.3)
nll <- function(p) -sum(dcauchy(x, p[1], exp(p[2]), log = TRUE))
fit <- optim(c(median(x), log(IQR(x) / 2)), nll, method = "BFGS", control = list(reltol = 1e-15, maxit = 10000))
fit <- optim(fit$par, nll, method = "Nelder-Mead", control = list(reltol = 1e-15, maxit = 100000))
cat(sprintf("R optim: location %.12g scale %.12g mean log-likelihood %.15g\n", fit$par[1], exp(fit$par[2]),
            -fit$value / length(x)))
