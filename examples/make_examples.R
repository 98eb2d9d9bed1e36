# Writes the example data sets from R's datasets package (public domain).
# Run from this folder: Rscript make_examples.R
w <- function(x, f, per = 1, sep = ", ") {
  s <- as.character(x)
  g <- split(s, ceiling(seq_along(s) / per))
  writeLines(vapply(g, paste, "", collapse = sep), f)
}
w(rivers, "rivers.kvd")
w(precip, "precip.kvd", 10)
w(faithful$eruptions, "faithful-eruptions.kvd")
w(as.vector(discoveries), "discoveries.kvd", 10, " ")
