# Expected cells of the data-summary tables of two example data sets,
# computed directly in R (not by the program).  Run: Rscript summary_oracle.R
# Prints, per data set, the value texts as the tables write them: fixed five
# decimals with "," between thousands.
f5 <- function(x) formatC(x, format = "f", digits = 5, big.mark = ",")
summ <- function(x, continuous) {
  n <- length(x); m <- mean(x); v <- var(x); s <- sqrt(v)
  z <- (x - m) / s
  skew <- n / ((n - 1) * (n - 2)) * sum(z^3)
  kurt <- n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * sum(z^4) - 3 * (n - 1)^2 / ((n - 2) * (n - 3))
  # Percentiles: the distribution function linear through (x[i], i/(n-1))
  # at the last member i (0-based) of each group of equal sorted values.
  xs <- sort(x); i <- seq_len(n) - 1
  last <- c(xs[-1] != xs[-n], TRUE)
  pct <- approx(i[last] / (n - 1), xs[last], xout = c(.01, .05, .1, .9, .95, .99), rule = 2, ties = "ordered")$y
  half <- qt(0.95, n - 1) * sqrt(v / n)
  disp <- if (continuous) s / m else v / m
  cat(sprintf("mean %s\nhalf90 %s\nmedian %s\nvariance %s\ndispersion %s\nskewness %s\nkurtosis %s\n",
              f5(m), f5(half), f5(median(x)), f5(v), f5(disp), f5(skew), f5(kurt)))
  cat("percentiles", f5(pct), "\n")
}
cat("precip\n"); summ(precip, TRUE)
cat("discoveries\n"); summ(as.vector(discoveries), FALSE)
