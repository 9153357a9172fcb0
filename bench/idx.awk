# One pass over a point list (a count line, then "name X Y Z" per point) writing the IDX text
# korvani-convert writes for it, CR LF line ends. Numbers go through printf "%.3f", which rounds
# half to even on the stored binary value: it agrees with the program for values that already
# have at most three decimals, as bench/convert_vs_awk.sh generates them.
BEGIN {
  ORS = "\r\n"
  print "HEADER"
  print "        VERSION 1.20"
  print "        SYSTEM  \"0\""
  print "        UNITS"
  print "                ANGULAR DMS"
  print "                LINEAR  METRE"
  print "                TEMP    CELSIUS"
  print "                PRESS   MMHG"
  print "                TIME    DMY"
  print "        END UNITS"
  print "        PROJECT"
  print "                NAME    \"01Proj\""
  print "                OPERATOR        \"QMT\""
  print "                CREATION_DATE   12-04-2019/12:00:00.0"
  print "        END PROJECT"
  print "END HEADER"
  print "DATABASE"
  print " POINTS(PointNo, PointID,   East,        North, Elevation, Code, Date, CLASS)"
}
NR > 1 && NF > 0 {
  # East is Y, North is X; the name is cut to five bytes.
  printf "200000, \"  %6s  \",  %12.3f,  %12.3f,%8.3f, \"\",  , FIX;\r\n", sprintf("%-5s", substr($1, 1, 5)), $3, $2, $4
}
END {
  print " END POINTS"
  print "END DATABASE"
  print "THEODOLITE"
  print "        INSTRUMENTS(Name, TheoNo, EDMNo, V_TYPE)"
  print "                \"TCR405powerAK\",        635246, 0,      ZENITH;"
  print "        END INSTRUMENTS"
  print "END THEODOLITE"
}
