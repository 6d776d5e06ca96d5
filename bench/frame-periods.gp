# Plots the frame periods that quorvel-bench measured, one line per program.
#   gnuplot -e "data='quorvel.periods ffplay.periods mpv.periods'; output='x.png'" frame-periods.gp
set terminal pngcairo size 900,480 font "sans,10"
set output output
set title "Frame periods, 250-frame CIF sequence at 25 frames per second"
set xlabel "frame"
set ylabel "period, ms"
set yrange [30:50]
set key top right
set grid ytics
plot for [file in data] file using 1:2 with lines lw 1.2 \
     title system("basename " . file . " .periods")
