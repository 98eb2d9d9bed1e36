# Writes the real data sets of the automated-fitting end-to-end test from R's
# `datasets` package (r-base-core) as C++ arrays:
#     Rscript tests/core/data/make_end_to_end_data.R > tests/core/AutoFitEndToEndData.h
#     clang-format -i tests/core/AutoFitEndToEndData.h
# CI does not run this script.
emit <- function(name, x, source) {
  cat(sprintf("// %s\n", source))
  cat(sprintf("inline const std::vector<double> %s = {\n", name))
  s <- formatC(as.numeric(x), digits = 15, format = "g")
  s <- gsub(" ", "", s)
  for (i in seq(1, length(s), by = 12)) {
    cat("    ", paste(s[i:min(i + 11, length(s))], collapse = ", "), ",\n", sep = "")
  }
  cat("};\n\n")
}
cat("#pragma once\n")
cat("// Real public data sets for the automated-fitting end-to-end test, written\n")
cat("// by tests/core/data/make_end_to_end_data.R from R's `datasets` package.\n\n")
cat("#include <vector>\n\nnamespace kv::endtoend {\n\n")
emit("kDiscoveries", discoveries,
     "discoveries: great inventions and discoveries per year, 1860-1959 (World Almanac, 1975).")
emit("kSwissAgriculture", swiss$Agriculture,
     "swiss$Agriculture: per cent of males in agriculture, 47 Swiss provinces, 1888 (Mosteller, Tukey).")
emit("kSwissFertility", swiss$Fertility,
     "swiss$Fertility: a standardized fertility measure of the same 47 provinces.")
emit("kPrecip", precip,
     "precip: average annual precipitation (inches) of 70 US cities (Statistical Abstracts, 1975).")
emit("kQuakeMagnitudes", quakes$mag,
     "quakes$mag: Richter magnitudes of 1000 events near Fiji since 1964, catalogued from 4.0.")
emit("kNile", Nile,
     "Nile: annual flow of the Nile at Aswan, 1871-1970, 10^8 m^3 (Durbin and Koopman, 2001).")
emit("kMorleySpeed", morley$Speed,
     "morley$Speed: Michelson's 1879 speed-of-light runs, km/s minus 299,000 (Weekes, 1986).")
cat("} // namespace kv::endtoend\n")
